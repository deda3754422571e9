import { useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { Avatar } from "../../../core/ui/Avatar";
import type { TaskComment } from "../../tasks/api";
import { useDetail } from "../context";
import { activeMention, insertMention, mentionedIds, mentionRuns, mentionSuggestions, type MentionQuery } from "./mentions";
import { parseClientReview, reviewUpload, uploadPicture } from "./review";
import type { CommentThread } from "./useTaskComments";

const TIME = new Intl.DateTimeFormat("pt-BR", { hour: "2-digit", minute: "2-digit" });

function timeOf(iso: string): string {
  const at = new Date(iso);
  return Number.isNaN(at.getTime()) ? "" : TIME.format(at);
}

/** "Comentários": the card's conversation and the composer with @mentions. */
export function Comments({ thread }: { thread: CommentThread }) {
  const t = useTranslate();
  return (
    <div className="flex min-h-0 flex-col gap-3" data-testid="task-comments">
      {thread.comments.length === 0 ? (
        <p className="text-sm text-neutral-500 dark:text-neutral-400">{t("Converse com o cliente/equipe sobre este card.")}</p>
      ) : (
        <ul className="flex flex-col gap-3">
          {thread.comments.map((comment) => (
            <CommentItem key={comment.id} comment={comment} />
          ))}
        </ul>
      )}
      <Composer onSend={thread.send} />
    </div>
  );
}

function CommentItem({ comment }: { comment: TaskComment }) {
  const { members } = useDetail();
  return (
    <li className="flex gap-2" data-testid="task-comment">
      <Avatar name={comment.authorName} size={28} />
      <div className="min-w-0 flex-1">
        <p className="text-xs text-neutral-500 dark:text-neutral-400">
          <span className="font-semibold text-neutral-800 dark:text-neutral-100">{comment.authorName}</span> · {timeOf(comment.createdAt)}
        </p>
        <CommentBody body={comment.body} members={members} />
      </div>
    </li>
  );
}

function CommentBody({ body, members }: { body: string; members: ReturnType<typeof useDetail>["members"] }) {
  const t = useTranslate();
  const { task } = useDetail();
  const review = parseClientReview(body);
  if (!review) {
    return (
      <p className="whitespace-pre-wrap break-words text-sm text-neutral-800 dark:text-neutral-100">
        {mentionRuns(body, members).map((run, i) =>
          run.mention ? (
            <mark key={i} data-testid="comment-mention" className="rounded bg-violet-100 px-0.5 font-semibold text-violet-700 dark:bg-violet-900/40 dark:text-violet-200">
              {run.text}
            </mark>
          ) : (
            <span key={i}>{run.text}</span>
          ),
        )}
      </p>
    );
  }
  const upload = reviewUpload(review, task.clientUploads);
  const picture = upload ? uploadPicture(upload) : undefined;
  return (
    <div className="mt-1 rounded-lg border border-amber-300 bg-amber-50 p-2 text-sm dark:border-amber-700 dark:bg-amber-900/20" data-testid="client-review">
      <p className="font-semibold text-amber-800 dark:text-amber-200">{t("Pedido de alteração pelo cliente")}</p>
      <p className="whitespace-pre-wrap break-words text-neutral-800 dark:text-neutral-100">{review.text}</p>
      {upload &&
        (picture ? (
          <a href={picture} download={upload.name} className="mt-2 block">
            <img src={picture} alt={upload.name} className="max-h-40 rounded border border-neutral-200 dark:border-neutral-700" />
            <span className="text-xs text-violet-700 underline dark:text-violet-300">{upload.name}</span>
          </a>
        ) : (
          <p className="mt-2 text-xs text-neutral-600 dark:text-neutral-300" data-testid="client-review-file">
            {upload.name}
          </p>
        ))}
    </div>
  );
}

function Composer({ onSend }: { onSend: CommentThread["send"] }) {
  const t = useTranslate();
  const { members } = useDetail();
  const field = useRef<HTMLInputElement>(null);
  const [text, setText] = useState("");
  const [typing, setTyping] = useState<MentionQuery | undefined>();
  const [active, setActive] = useState(0);
  const [sending, setSending] = useState(false);
  const suggestions = useMemo(() => (typing ? mentionSuggestions(typing.query, members) : []), [typing, members]);
  // Where the caret goes once an inserted text is on screen: before the next key is typed, not a frame later.
  const caretAfter = useRef<number | null>(null);
  useLayoutEffect(() => {
    const input = field.current;
    if (caretAfter.current === null || !input) return;
    input.focus();
    input.setSelectionRange(caretAfter.current, caretAfter.current);
    caretAfter.current = null;
  }, [text]);

  function follow(value: string, caret: number) {
    setText(value);
    setTyping(activeMention(value, caret));
    setActive(0);
  }

  function choose(name: string) {
    const input = field.current;
    if (!typing || !input) return;
    const next = insertMention(text, input.selectionStart ?? text.length, typing, name);
    caretAfter.current = next.caret;
    setText(next.text);
    setTyping(undefined);
  }

  async function send() {
    const body = text.trim();
    if (!body || sending) return;
    setSending(true);
    const before = text;
    const sent = await onSend(body, mentionedIds(body, members));
    setSending(false);
    // A failed send keeps the text for another try; text typed meanwhile is kept too.
    if (sent) setText((now) => (now === before ? "" : now));
    setTyping(undefined);
  }

  function onKeyDown(event: KeyboardEvent<HTMLInputElement>) {
    if (suggestions.length > 0) {
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        const step = event.key === "ArrowDown" ? 1 : -1;
        setActive((i) => (i + step + suggestions.length) % suggestions.length);
        return;
      }
      if (event.key === "Enter" || event.key === "Tab") {
        event.preventDefault();
        choose(suggestions[active]!.name);
        return;
      }
      if (event.key === "Escape") {
        event.preventDefault();
        event.stopPropagation();
        setTyping(undefined);
        return;
      }
    }
    if (event.key === "Enter") {
      event.preventDefault();
      void send();
    }
  }

  function mention() {
    const input = field.current;
    if (!input) return;
    const caret = input.selectionStart ?? text.length;
    const spaced = caret > 0 && !/\s/.test(text[caret - 1]!) ? " @" : "@";
    const value = text.slice(0, caret) + spaced + text.slice(caret);
    const at = caret + spaced.length;
    caretAfter.current = at;
    follow(value, at);
  }

  return (
    <div className="relative">
      {suggestions.length > 0 && (
        <ul role="listbox" aria-label={t("Mencionar")} className="absolute bottom-full left-0 z-10 mb-1 w-64 overflow-hidden rounded-lg border border-neutral-200 bg-white shadow-lg dark:border-neutral-700 dark:bg-neutral-900">
          {suggestions.map((member, i) => (
            <li
              key={member.id}
              role="option"
              aria-selected={i === active}
              onMouseDown={(event) => {
                event.preventDefault();
                choose(member.name);
              }}
              className={`flex cursor-pointer items-center gap-2 px-3 py-1.5 text-sm ${i === active ? "bg-violet-50 text-violet-800 dark:bg-violet-900/30 dark:text-violet-100" : "text-neutral-800 dark:text-neutral-100"}`}
            >
              <Avatar src={member.avatarUrl} name={member.name} initials={member.initials} size={20} />
              {member.name}
            </li>
          ))}
        </ul>
      )}
      <div className="flex items-center gap-2 rounded-lg border border-neutral-300 bg-white px-2 py-1 dark:border-neutral-700 dark:bg-neutral-900">
        <input
          ref={field}
          value={text}
          onChange={(event) => follow(event.target.value, event.target.selectionStart ?? event.target.value.length)}
          onKeyDown={onKeyDown}
          onBlur={() => setTyping(undefined)}
          placeholder={t("Mensagem… (use @ para mencionar)")}
          aria-label={t("Mensagem… (use @ para mencionar)")}
          className="min-w-0 flex-1 bg-transparent py-1 text-sm text-neutral-900 outline-none dark:text-neutral-100"
        />
        <button type="button" onClick={mention} className="rounded px-1.5 py-1 text-xs text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800">
          {t("Mencionar")}
        </button>
        <button type="button" className="rounded px-1.5 py-1 text-xs text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800">
          {t("Anexar")}
        </button>
        <button
          type="button"
          onClick={() => void send()}
          disabled={!text.trim() || sending}
          className="rounded-md bg-violet-600 px-2.5 py-1 text-xs font-semibold text-white hover:bg-violet-700 disabled:opacity-50"
        >
          {t("Enviar")}
        </button>
      </div>
    </div>
  );
}
