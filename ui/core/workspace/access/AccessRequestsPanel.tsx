import { useEffect, useState } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { workspaceApi } from "../api";
import { useActiveWorkspaceId } from "../useActiveWorkspaceId";
import { personInitials } from "../initials";
import type { AccessRequest } from "../types";
import { Avatar } from "../../ui/Avatar";
import { cardClass, primaryButtonClass, secondaryButtonClass } from "../../ui/styles";

/** Top of the members page: people who asked to join the active workspace. Shows nothing when nobody did. */
export function AccessRequestsPanel() {
  const t = useTranslate();
  const workspaceId = useActiveWorkspaceId();
  const [requests, setRequests] = useState<AccessRequest[]>([]);
  const [busyId, setBusyId] = useState<string>();

  useEffect(() => {
    if (!workspaceId) return;
    let current = true;
    // A background load: people who may not decide get a refusal, and simply see nothing.
    workspaceApi
      .listAccessRequests(workspaceId)
      .then((list) => current && setRequests(list))
      .catch(() => undefined);
    return () => {
      current = false;
    };
  }, [workspaceId]);

  async function decide(request: AccessRequest, approve: boolean) {
    if (!workspaceId) return;
    setBusyId(request.id);
    try {
      if (approve) await workspaceApi.approveAccessRequest(workspaceId, request.id);
      else await workspaceApi.denyAccessRequest(workspaceId, request.id);
      setRequests((list) => list.filter((r) => r.id !== request.id));
    } catch {
      // The request stays listed; deciding again is the retry.
    } finally {
      setBusyId(undefined);
    }
  }

  if (requests.length === 0) return null;
  return (
    <section className={`${cardClass} space-y-3`}>
      <h2 className="text-base font-semibold text-neutral-900 dark:text-neutral-50">{t("Pedidos de acesso ({n})", { n: requests.length })}</h2>
      <ul className="divide-y divide-neutral-200 dark:divide-neutral-800">
        {requests.map((request) => {
          const busy = busyId === request.id;
          return (
            <li key={request.id} className="flex items-center gap-3 py-2">
              <Avatar src={request.requester.avatarUrl} initials={personInitials(request.requester.name)} size={32} />
              <span className="min-w-0 flex-1">
                <span className="block truncate text-sm font-medium">{request.requester.name}</span>
                <span className="block truncate text-xs text-neutral-500">{request.requester.email}</span>
              </span>
              <button type="button" disabled={busy} onClick={() => decide(request, true)} className={primaryButtonClass}>
                {busy ? "…" : t("Aprovar")}
              </button>
              <button type="button" disabled={busy} onClick={() => decide(request, false)} className={secondaryButtonClass}>
                {busy ? "…" : t("Recusar")}
              </button>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
