import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useStoredUser } from "../../core/app/useStoredUser";
import { FEATURE_STORAGE_KEYS } from "../../core/constants";
import { errorText } from "../../core/http/errorText";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { readKey, writeKey } from "../../core/storage";
import { Dialog } from "../../core/ui/Dialog";
import { inTextField } from "../../core/ui/focus";
import { useActiveWorkspaceId } from "../../core/workspace/useActiveWorkspaceId";
import { useMembers } from "../../core/workspace/useMembers";
import { useRoleView } from "../../core/workspace/useRoleView";
import { connectedClientNames } from "../board/api";
import { applyMove, cardColumn, indexById, validateMove, withStoredArt, type BoardTask, type SlideReview, type StoredArt } from "../tasks";
import { BrandKitTab } from "./brand/BrandKitTab";
import { EditableFilesTab } from "./brand/EditableFilesTab";
import { BriefingTab } from "./briefing/BriefingTab";
import { DetailContext, type DetailContextValue, type DetailTab } from "./context";
import { DetailsTab } from "./details/DetailsTab";
import { DetailHeader, type Notice } from "./header/DetailHeader";
import { actorName, appendHistory, readHistory, type HistoryEntry } from "./history";
import { needsArt, openingTab, tabsFor, withArt, workingCopy, type InitialTab } from "./opening";
import { DETAIL_API, useWorkspaceLists, type DetailApi } from "./useDetailData";
import { HistoryTab } from "./versions/HistoryTab";

export interface TaskDetailProps {
  /** The card shown; nothing closes the dialog. */
  task: BoardTask | null | undefined;
  onClose: () => void;
  /**
   * Receives the whole changed card; the host saves it. A returned promise that fails shows its message here;
   * one that gives where the save stored the card's `data:` pictures has the working copy name them so.
   */
  onUpdate: (task: BoardTask) => void | Promise<StoredArt | undefined>;
  /** Offers "Excluir cartão" to editors. */
  onDelete?: (task: BoardTask) => void;
  initialTab?: InitialTab;
  /** Every task of the workspace, for dependencies and the move rules. */
  allTasks?: readonly BoardTask[];
  /** Else the active workspace. */
  workspaceId?: string;
  canEditTitle?: boolean;
  api?: DetailApi;
}

const NO_TASKS: readonly BoardTask[] = [];

/** The task detail: the large dialog where a card is produced. It never saves by itself. */
export default function TaskDetail(props: TaskDetailProps) {
  if (!props.task) return null;
  // Another card starts afresh: working copy, tab, notices, loads.
  return <DetailDialog key={props.task.id} {...props} task={props.task} />;
}

export { TaskDetail };

const TAB_LABELS: Record<DetailTab, string> = {
  details: "Detalhes",
  briefing: "Briefing e ajustes",
  brandkit: "Brandkit",
  files: "Editáveis",
  history: "Histórico",
};

function DetailDialog({ task: given, onClose, onUpdate, onDelete, initialTab, allTasks = NO_TASKS, workspaceId: givenWorkspace, canEditTitle = false, api = DETAIL_API }: TaskDetailProps & { task: BoardTask }) {
  const t = useTranslate();
  const role = useRoleView();
  const user = useStoredUser();
  const instagram = user?.features?.instagram === true;
  const activeId = useActiveWorkspaceId();
  const workspaceId = givenWorkspace ?? activeId;
  const members = useMembers(workspaceId);
  const { clients, columns } = useWorkspaceLists(workspaceId, api, t);
  const canEdit = role !== "DESIGNER";

  const [task, setTask] = useState(() => workingCopy(given));
  // Successive changes in one event build on each other, not on the last render.
  const latest = useRef(task);
  const [slideReviews, setSlideReviews] = useState<readonly SlideReview[]>([]);
  const [tab, setTab] = useState<DetailTab>(() => openingTab(initialTab, role, given));
  const [notice, setNotice] = useState<Notice>();
  const [history, setHistory] = useState<HistoryEntry[]>(() => readHistory(given.id));
  const [expanded, setExpanded] = useState(() => readKey(FEATURE_STORAGE_KEYS.taskModalExpanded) === "1");
  const [artRound, setArtRound] = useState(0);

  const replace = useCallback((next: BoardTask) => {
    latest.current = next;
    setTask(next);
  }, []);

  // Someone else moving the card while it is open: the dialog follows, so its next save does not move it back.
  useEffect(() => {
    const current = latest.current;
    if (current.status === given.status && (current.boardColumnKey ?? null) === (given.boardColumnKey ?? null)) return;
    replace({ ...current, status: given.status, boardColumnKey: given.boardColumnKey });
  }, [given.status, given.boardColumnKey, replace]);

  // The full art, when the card came without it (list answers carry placeholders).
  useEffect(() => {
    if (!needsArt(latest.current)) return;
    let live = true;
    api.getTaskArt(given.id).then(
      (art) => {
        if (!live) return;
        const loaded = withArt(latest.current, art);
        replace(loaded.task);
        setSlideReviews(loaded.slideReviews);
      },
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [api, given.id, replace, artRound]);

  const log = useCallback(
    (action: string) => setHistory(appendHistory(given.id, { actor: actorName(user?.name, t("Você")), action, at: new Date().toISOString() })),
    [given.id, user?.name, t],
  );

  const update = useCallback(
    (fields: Partial<BoardTask>, logAction?: string) => {
      const next = { ...latest.current, ...fields };
      replace(next);
      const saving = onUpdate(next);
      if (saving instanceof Promise) {
        saving.then(
          // Pictures already stored are not sent again by later saves; changes made meanwhile stay.
          (stored) => {
            const current = latest.current;
            const adopted = stored ? withStoredArt(current, stored) : current;
            if (adopted !== current) replace(adopted);
          },
          (error: unknown) => setNotice({ tone: "error", text: errorText(error, t("Não foi possível salvar a alteração.")) }),
        );
      }
      if (logAction) log(logAction);
    },
    [onUpdate, replace, log, t],
  );

  const moveTo = useCallback(
    (columnKey: string) => {
      const current = latest.current;
      if (cardColumn(current, new Set(columns.map((column) => column.key))) === columnKey) return;
      const check = validateMove(current, columnKey, indexById(allTasks), connectedClientNames(clients), t, Date.now());
      if (!check.ok) {
        setNotice({ tone: "error", text: check.message });
        return;
      }
      const moved = applyMove(current, columnKey);
      const label = columns.find((column) => column.key === columnKey)?.name ?? columnKey;
      setNotice(check.warning ? { tone: "warning", text: check.warning } : undefined);
      update({ status: moved.status, boardColumnKey: moved.boardColumnKey }, t('Etapa movida para "{col}"', { col: label }));
    },
    [columns, allTasks, clients, t, update],
  );

  const tabs = tabsFor(role);
  const openTab = useCallback((next: DetailTab) => setTab(next), []);
  const shownTab = tabs.includes(tab) ? tab : "briefing";

  const context = useMemo<DetailContextValue>(
    () => ({ task, role, canEdit, workspaceId: workspaceId ?? "", instagram, members: members.members, clients, columns, allTasks, slideReviews, update, log, moveTo, openTab }),
    [task, role, canEdit, workspaceId, instagram, members.members, clients, columns, allTasks, slideReviews, update, log, moveTo, openTab],
  );

  const toggleExpanded = () => {
    writeKey(FEATURE_STORAGE_KEYS.taskModalExpanded, expanded ? "0" : "1");
    setExpanded(!expanded);
  };

  // Escape closes the dialog only when no field has the focus; open layers inside stop it first.
  const requestClose = () => {
    if (!inTextField(document.activeElement)) onClose();
  };

  const restored = useCallback(
    (next: BoardTask) => {
      replace(workingCopy(next));
      onUpdate(next);
      log(t("Versão restaurada"));
      // The restored art may have come as placeholders: ask for it again.
      setArtRound((n) => n + 1);
    },
    [replace, onUpdate, log, t],
  );

  const revisions = task.revisions.length;
  return (
    <DetailContext.Provider value={context}>
      <Dialog
        title={task.title}
        hideTitle
        onClose={requestClose}
        closeOnOutsidePress={!expanded}
        overlayClassName={expanded ? "" : "items-center justify-center p-4"}
        panelClassName={`flex flex-col overflow-hidden bg-white shadow-xl dark:bg-neutral-900 ${expanded ? "h-full w-full" : "h-[92vh] w-full max-w-6xl rounded-xl"}`}
      >
        {/* A layer inside that handled Escape itself (and said so with preventDefault) keeps the dialog open. */}
        <div
          className="flex min-h-0 flex-1 flex-col"
          data-testid="task-detail"
          data-task-id={task.id}
          onKeyDown={(event) => {
            if (event.key === "Escape" && event.defaultPrevented) event.stopPropagation();
          }}
        >
          <DetailHeader
            canEditTitle={canEditTitle && canEdit}
            expanded={expanded}
            onToggleExpanded={toggleExpanded}
            onClose={onClose}
            notice={notice}
            onCloseNotice={() => setNotice(undefined)}
          />
          <div role="tablist" aria-label={t("Seções do card")} className="flex gap-1 overflow-x-auto border-b border-neutral-200 px-5 dark:border-neutral-800">
            {tabs.map((each) => (
              <button
                key={each}
                type="button"
                role="tab"
                id={`detail-tab-${each}`}
                aria-selected={each === shownTab}
                aria-controls="detail-tabpanel"
                onClick={() => setTab(each)}
                className={`flex items-center gap-1.5 whitespace-nowrap border-b-2 px-3 py-2 text-sm font-medium ${
                  each === shownTab ? "border-violet-600 text-violet-700 dark:text-violet-300" : "border-transparent text-neutral-600 hover:text-neutral-900 dark:text-neutral-300"
                }`}
              >
                {t(TAB_LABELS[each])}
                {each === "briefing" && revisions > 0 && (
                  <span className="rounded-full bg-red-600 px-1.5 text-xs font-semibold text-white" data-testid="revision-count">
                    {revisions}
                  </span>
                )}
              </button>
            ))}
          </div>
          <div id="detail-tabpanel" role="tabpanel" aria-labelledby={`detail-tab-${shownTab}`} className="min-h-0 flex-1 overflow-y-auto px-5 py-4">
            {shownTab === "details" && <DetailsTab />}
            {shownTab === "briefing" && <BriefingTab />}
            {shownTab === "brandkit" && <BrandKitTab />}
            {shownTab === "files" && <EditableFilesTab />}
            {shownTab === "history" && <HistoryTab entries={history} api={api} onRestored={restored} />}
          </div>
          {canEdit && onDelete && (
            <div className="flex items-center gap-3 border-t border-neutral-200 px-5 py-3 dark:border-neutral-800">
              <button type="button" onClick={() => onDelete(latest.current)} className="rounded-md px-2 py-1 text-sm font-medium text-red-600 hover:bg-red-50 dark:hover:bg-red-950">
                {t("Excluir cartão")}
              </button>
              <span className="text-xs text-neutral-500">{t("Esta ação não pode ser desfeita.")}</span>
            </div>
          )}
        </div>
      </Dialog>
    </DetailContext.Provider>
  );
}
