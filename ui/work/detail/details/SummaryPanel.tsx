import { useEffect, useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { Avatar } from "../../../core/ui/Avatar";
import { connectedClientNames } from "../../board/api";
import { cardColumn, formatDate, splitFormats, tasksApi } from "../../tasks";
import { useDetail } from "../context";
import { firstClient } from "../opening";
import { Block } from "./DetailsTab";
import { Dependencies } from "./Dependencies";
import { PlatformIcon } from "./PlatformIcon";
import { readiness, type ReadyLevel } from "./summary";

const MARKS: Record<ReadyLevel, { mark: string; className: string }> = {
  ok: { mark: "✓", className: "bg-emerald-100 text-emerald-800 dark:bg-emerald-900 dark:text-emerald-100" },
  missing: { mark: "•", className: "bg-neutral-200 text-neutral-700 dark:bg-neutral-700 dark:text-neutral-100" },
  warn: { mark: "!", className: "bg-amber-100 text-amber-900 dark:bg-amber-900 dark:text-amber-100" },
  off: { mark: "–", className: "bg-neutral-100 text-neutral-600 dark:bg-neutral-800 dark:text-neutral-300" },
};

/** "Resumo": the card as the board shows it, what is still missing, and its dependencies. */
export function SummaryPanel({ loadComments = tasksApi.listTaskComments }: { loadComments?: (id: string) => Promise<readonly unknown[]> }) {
  const t = useTranslate();
  const { task, columns, members, clients, instagram } = useDetail();
  const [comments, setComments] = useState(0);
  useEffect(() => {
    let live = true;
    loadComments(task.id).then(
      (list) => live && setComments(list.length),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [loadComments, task.id]);

  const column = columns.find((each) => each.key === cardColumn(task, new Set(columns.map((c) => c.key))));
  const formats = splitFormats(task.format);
  const socials = task.socials ?? [];
  const people = task.assignees.map((id) => members.find((member) => member.id === id));
  const firstPerson = people[0];
  const client = firstClient(task);
  const items = readiness(
    task,
    {
      client,
      clientConnected: client !== undefined && connectedClientNames(clients).has(client),
      instagram,
      assigneeNames: people.map((member, i) => member?.name ?? task.assignees[i]!),
    },
    t,
  );
  const ok = items.filter((item) => item.level === "ok").length;
  const shownDate = task.dueAt ? task.dueAt.slice(0, 10) : task.postDate;

  return (
    <div className="space-y-5">
      <Block title={t("Prévia no quadro")} aside={<span className="text-xs text-neutral-500">{t("Atualiza em tempo real")}</span>}>
        <div className="space-y-2 rounded-lg border border-neutral-200 bg-neutral-50 p-3 text-sm dark:border-neutral-800 dark:bg-neutral-950" data-testid="card-preview">
          <div className="flex items-center gap-2 text-xs">
            <span aria-hidden className="h-2 w-2 rounded-full" style={{ backgroundColor: column?.color ?? "#64748b" }} />
            <span>{column?.name ?? task.status}</span>
            {task.urgent && <span className="rounded bg-red-100 px-1.5 font-semibold text-red-800 dark:bg-red-900 dark:text-red-100">{t("Urgente")}</span>}
          </div>
          <p className="font-semibold">{task.title}</p>
          {formats.length > 0 && (
            <div className="flex flex-wrap gap-1 text-xs">
              {formats.slice(0, 3).map((format) => (
                <span key={format} className="rounded bg-violet-100 px-1.5 text-violet-800 dark:bg-violet-900 dark:text-violet-100">
                  {format}
                </span>
              ))}
              {formats.length > 3 && <span className="text-neutral-500">+{formats.length - 3}</span>}
            </div>
          )}
          <div className="flex items-center gap-2 text-xs text-neutral-600 dark:text-neutral-400">
            {socials.slice(0, 3).map((social) => (
              <PlatformIcon key={social} name={social} size={16} />
            ))}
            <span className="flex-1">{shownDate ? formatDate(shownDate) : ""}</span>
            <span className="inline-flex items-center gap-0.5" title={t("Comentários")}>
              <span className="sr-only">{t("Comentários")}</span>
              <svg viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth="1.8" aria-hidden="true" className="h-3.5 w-3.5">
                <path d="M4 5h16v11H9l-5 4z" strokeLinejoin="round" />
              </svg>
              {comments}
            </span>
            {firstPerson && <Avatar src={firstPerson.avatarUrl} name={firstPerson.name} initials={firstPerson.initials} size={20} />}
          </div>
        </div>
      </Block>

      <Block title={t("Pronto pra produção?")} aside={<span className="text-xs font-semibold text-neutral-700 dark:text-neutral-300" data-testid="ready-count">{t("{ok} de 5", { ok })}</span>}>
        <ul className="space-y-1.5">
          {items.map((item) => (
            <li key={item.key} className="flex items-start gap-2 text-sm" data-level={item.level}>
              <span aria-hidden className={`mt-0.5 inline-flex h-5 w-5 shrink-0 items-center justify-center rounded-full text-xs font-bold ${MARKS[item.level].className}`}>
                {MARKS[item.level].mark}
              </span>
              <span>
                <span className="font-medium">{item.label}</span>
                <span className="block text-xs text-neutral-600 dark:text-neutral-400">{item.detail}</span>
              </span>
            </li>
          ))}
        </ul>
      </Block>

      <Dependencies />
    </div>
  );
}
