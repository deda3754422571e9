import { useMemo, useState } from "react";
import { useNavigate } from "react-router-dom";
import { useTranslate } from "../i18n/LocaleProvider";
import { getActiveWorkspace, setActiveWorkspace } from "../workspace/activeWorkspace";
import { workspaceApi } from "../workspace/api";
import { useActiveWorkspaceId } from "../workspace/useActiveWorkspaceId";
import type { Workspace } from "../workspace/types";
import { inboxApi } from "./api";
import { InboxDetails } from "./InboxDetails";
import { InboxFilters, SummaryCards } from "./InboxFilters";
import { InboxRowView, type RowContext } from "./InboxRows";
import { linkTargetHere } from "./link";
import { AGE_GROUP_LABELS, chipShows, countItems, groupItems, isInvite, narrowItems, workspaceChoices } from "./model";
import { SwitchWorkspaceDialog } from "./SwitchWorkspaceDialog";
import type { InboxItem } from "./types";
import { useInboxPage, type InboxPageDeps } from "./useInboxPage";

function activeWorkspaceName(activeId: string | undefined, known: readonly Workspace[]): string | undefined {
  const stored = getActiveWorkspace();
  return (stored?.id === activeId ? stored?.name : undefined) || known.find((w) => w.id === activeId)?.name;
}

/** The inbox screen over the given operations. */
export function InboxView(deps: InboxPageDeps) {
  const t = useTranslate();
  const navigate = useNavigate();
  const page = useInboxPage(deps);
  const activeId = useActiveWorkspaceId();
  const [workspaceId, setWorkspaceId] = useState("");
  const [search, setSearch] = useState("");
  const [switchTo, setSwitchTo] = useState<{ item: InboxItem; workspace: Workspace } | undefined>();

  const now = deps.now();
  const narrowed = useMemo(() => narrowItems(page.items, workspaceId, search, page.workspaces, t), [page.items, workspaceId, search, page.workspaces, t]);
  const counts = countItems(narrowed, page.fresh, page.archived);
  const shown = narrowed.filter((item) => chipShows(page.chip, item, page.fresh));
  const sections = groupItems(shown, now);
  const choices = workspaceChoices(page.items, page.workspaces, t);

  function go(item: InboxItem) {
    const target = linkTargetHere(item.ctaUrl);
    if (target.kind === "internal") navigate(target.path);
  }

  function open(item: InboxItem) {
    void page.markRead(item);
    if (isInvite(item)) return;
    const known = page.workspaces.find((w) => w.id === item.workspaceId);
    if (known && known.id !== activeId) {
      setSwitchTo({ item, workspace: known });
      return;
    }
    go(item);
  }

  function confirmSwitch() {
    if (!switchTo) return;
    setActiveWorkspace(switchTo.workspace);
    const target = linkTargetHere(switchTo.item.ctaUrl);
    setSwitchTo(undefined);
    navigate(target.kind === "internal" ? target.path : "/board");
  }

  const ctx: RowContext = {
    now,
    fresh: page.fresh,
    workspaces: page.workspaces,
    activeWorkspaceId: activeId,
    selectedId: page.selected?.id,
    onSelect: page.select,
    onMarkRead: (item) => void page.markOneRead(item),
    onArchive: (item) => void page.archiveOne(item),
  };

  return (
    <div className="mx-auto max-w-6xl space-y-5 p-4 md:p-6">
      <header>
        <h1 className="text-xl font-semibold text-neutral-900 dark:text-neutral-50">{t("Caixa de entrada")}</h1>
        <p className="text-sm text-neutral-500 dark:text-neutral-400">{t("Acompanhe menções, responsabilidades, aprovações e avisos dos seus workspaces.")}</p>
      </header>
      {page.banner && (
        <p role="alert" className="rounded-lg border border-red-200 bg-red-50 px-3 py-2 text-sm text-red-700 dark:border-red-900 dark:bg-red-950/40 dark:text-red-300">
          {page.banner}
        </p>
      )}
      <SummaryCards chip={page.chip} onChip={page.setChip} counts={counts} />
      <InboxFilters
        chip={page.chip}
        onChip={page.setChip}
        counts={counts}
        choices={choices}
        workspaceId={workspaceId}
        onWorkspace={setWorkspaceId}
        search={search}
        onSearch={setSearch}
        onMarkAllRead={() => void page.markAllRead()}
        onArchiveRead={() => void page.archiveRead()}
      />
      <div className="flex flex-col gap-4 lg:flex-row lg:items-start">
        <div className="min-w-0 flex-1">
          {page.loading ? (
            <p className="py-10 text-center text-sm text-neutral-500 dark:text-neutral-400">{t("Carregando…")}</p>
          ) : sections.length === 0 ? (
            <div className="py-12 text-center">
              <p className="text-sm text-neutral-600 dark:text-neutral-300">{t("Nenhuma mensagem por aqui.")}</p>
              <p className="mt-1 text-xs text-neutral-500 dark:text-neutral-400">{t("Tudo em dia")}</p>
            </div>
          ) : (
            sections.map((section) => (
              <section key={section.group} className="mb-4">
                <h2 className="mb-1 px-2 text-xs font-semibold uppercase tracking-wide text-neutral-500 dark:text-neutral-400">{t(AGE_GROUP_LABELS[section.group])}</h2>
                <ul>
                  {section.rows.map((row) => (
                    <InboxRowView key={row.kind === "run" ? row.key : row.item.id} row={row} ctx={ctx} />
                  ))}
                </ul>
              </section>
            ))
          )}
        </div>
        {page.selected && (
          <div className="lg:w-96">
            <InboxDetails
              item={page.selected}
              workspaces={page.workspaces}
              fresh={page.fresh}
              answering={page.answering}
              onClose={page.closeDetails}
              onOpen={open}
              onSeen={(item) => void page.markRead(item)}
              onMarkRead={ctx.onMarkRead}
              onArchive={ctx.onArchive}
              onAnswerInvite={(item, accept) => void page.answerInvite(item, accept)}
            />
          </div>
        )}
      </div>
      {switchTo && (
        <SwitchWorkspaceDialog
          activeName={activeWorkspaceName(activeId, page.workspaces)}
          targetName={switchTo.workspace.name}
          onCancel={() => setSwitchTo(undefined)}
          onConfirm={confirmSwitch}
        />
      )}
    </div>
  );
}

const pageDeps: InboxPageDeps = {
  api: inboxApi,
  async listWorkspaces() {
    const entries = await workspaceApi.listWorkspaces();
    return entries.flatMap((entry) => (entry.workspace ? [entry.workspace] : []));
  },
  now: () => new Date(),
};

/** "/inbox". */
export default function InboxPage() {
  return <InboxView {...pageDeps} />;
}
