import { useCallback, useEffect, useState } from "react";
import type { AbsencesApi } from "./api";
import type { Decision } from "./model";
import type { Absence } from "./types";

export interface AbsencesData {
  /** The workspace's absences to review, with those decided in this visit kept in place. */
  review: Absence[];
  reviewLoading: boolean;
  reviewError: unknown;
  mine: Absence[] | undefined;
  mineError: unknown;
  decisions: Record<string, Decision>;
  selectedId: string | undefined;
  impactCount: number;
  select(id: string): void;
  decide(absence: Absence, decision: Decision): void;
  setImpactCount(n: number): void;
  reload(): void;
}

/** The page's lists: the workspace's absences (owners only) and the user's own. */
export function useAbsences(api: AbsencesApi, workspaceId: string | undefined): AbsencesData {
  const [fetched, setFetched] = useState<Absence[]>([]);
  // The workspace whose list has answered (or failed); until then the list is loading.
  const [settledFor, setSettledFor] = useState<string | undefined>(undefined);
  const [reviewError, setReviewError] = useState<unknown>(undefined);
  const [mine, setMine] = useState<Absence[] | undefined>(undefined);
  const [mineError, setMineError] = useState<unknown>(undefined);
  const [decided, setDecided] = useState<Record<string, { absence: Absence; decision: Decision }>>({});
  const [selectedId, setSelectedId] = useState<string | undefined>(undefined);
  const [impactCount, setImpactCount] = useState(0);
  const [round, setRound] = useState(0);

  useEffect(() => {
    let live = true;
    if (workspaceId) {
      api.listAbsences(workspaceId).then(
        (list) => {
          if (!live) return;
          setFetched(list);
          setReviewError(undefined);
          setSettledFor(workspaceId);
          setSelectedId((current) => current ?? list[0]?.id);
        },
        (error: unknown) => {
          if (!live) return;
          setReviewError(error);
          setSettledFor(workspaceId);
        },
      );
    }
    api.myAbsences().then(
      (list) => live && (setMine(list), setMineError(undefined)),
      (error: unknown) => live && setMineError(error),
    );
    return () => {
      live = false;
    };
  }, [api, workspaceId, round]);

  // A decided absence leaves the server's pending list but stays on screen with its decision.
  const kept = Object.values(decided)
    .map((entry) => entry.absence)
    .filter((absence) => !fetched.some((item) => item.id === absence.id));
  const review = [...fetched, ...kept];
  const decisions: Record<string, Decision> = Object.fromEntries(Object.entries(decided).map(([id, entry]) => [id, entry.decision]));

  return {
    review,
    reviewLoading: workspaceId !== undefined && settledFor !== workspaceId,
    reviewError,
    mine,
    mineError,
    decisions,
    selectedId,
    impactCount,
    select: setSelectedId,
    decide: useCallback((absence: Absence, decision: Decision) => setDecided((current) => ({ ...current, [absence.id]: { absence, decision } })), []),
    setImpactCount,
    reload: useCallback(() => setRound((n) => n + 1), []),
  };
}
