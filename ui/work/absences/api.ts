import { cached, invalidate } from "../../core/http/cache";
import { CACHE } from "../../core/http/cacheKeys";
import { request } from "../../core/http/request";
import type { Absence, AbsenceImpact, NewAbsence, Reassignment } from "./types";

function post<T>(path: string, body: unknown): Promise<T> {
  return request<T>(path, { method: "POST", body: JSON.stringify(body) });
}

async function dropAbsences<T>(answer: Promise<T>): Promise<T> {
  const value = await answer;
  invalidate(CACHE.absences.prefix);
  return value;
}

/** Absence requests, their impact on open cards and the owner's decision. */
export const absencesApi = {
  /** The workspace's absences to review, cached 60 s. */
  listAbsences(workspaceId: string): Promise<Absence[]> {
    return cached(CACHE.absences.key(workspaceId), CACHE.absences.ttlMs, () => request<Absence[]>(`/workspaces/${workspaceId}/absences`));
  },

  /** The signed-in user's own absences, cached 60 s. */
  myAbsences(): Promise<Absence[]> {
    return cached(CACHE.absences.key("me"), CACHE.absences.ttlMs, () => request<Absence[]>("/me/absences"));
  },

  /** `reason` travels only when given. */
  createAbsence(body: NewAbsence): Promise<unknown> {
    const sent: NewAbsence = { startDate: body.startDate, endDate: body.endDate };
    if (body.reason) sent.reason = body.reason;
    return dropAbsences(post<unknown>("/absences", sent));
  },

  absenceImpact(id: string): Promise<AbsenceImpact> {
    return request<AbsenceImpact>(`/absences/${id}/impact`);
  },

  approveHandoff(id: string, reassignments: readonly Reassignment[]): Promise<{ reassignedCount?: number }> {
    return dropAbsences(post<{ reassignedCount?: number }>(`/absences/${id}/approve-handoff`, { reassignments }));
  },

  rejectAbsence(id: string): Promise<unknown> {
    return dropAbsences(post<unknown>(`/absences/${id}/reject`, {}));
  },
};

export type AbsencesApi = typeof absencesApi;
