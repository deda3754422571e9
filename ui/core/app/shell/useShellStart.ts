import { useEffect, useState } from "react";
import { api } from "../../api/core";
import { getToken } from "../../session/session";
import { shellApi, type EmergencyState, type ReviewPromptAnswer } from "./shellApi";
import { REVIEW_DELAY_MS, reviewSnoozed } from "./reviewModel";
import { storageNoticeAcknowledged } from "./StorageNotice";
import type { RoleView } from "../../workspace/types";

export interface ShellStart {
  emergency: EmergencyState | undefined;
  storageNotice: boolean;
  closeStorageNotice: () => void;
  review: ReviewPromptAnswer | undefined;
  closeReview: () => void;
}

/**
 * What the shell loads once it opens: the fresh user, the emergency state, the
 * pre-warmed lists of the workspace, the storage notice and the review prompt.
 * Every load here is in the background: a failure just leaves its banner out.
 */
export function useShellStart(workspaceId: string | undefined, roleView: RoleView): ShellStart {
  const [emergency, setEmergency] = useState<EmergencyState>();
  const [noticeClosed, setNoticeClosed] = useState(false);
  const [review, setReview] = useState<ReviewPromptAnswer>();

  useEffect(() => {
    if (!getToken()) return;
    let alive = true;
    api.me().catch(() => undefined);
    shellApi.emergencyMe().then(
      (state) => alive && setEmergency(state),
      () => undefined,
    );
    return () => {
      alive = false;
    };
  }, []);

  useEffect(() => {
    if (workspaceId && getToken()) shellApi.prewarm(workspaceId);
  }, [workspaceId]);

  useEffect(() => {
    if (!workspaceId || !getToken() || reviewSnoozed(workspaceId, Date.now())) return;
    let alive = true;
    const timer = window.setTimeout(() => {
      shellApi.reviewPrompt(workspaceId).then(
        (answer) => alive && answer?.shouldPrompt === true && setReview(answer),
        () => undefined,
      );
    }, REVIEW_DELAY_MS);
    return () => {
      alive = false;
      window.clearTimeout(timer);
    };
  }, [workspaceId]);

  const storageNotice = !noticeClosed && roleView === "OWNER" && workspaceId !== undefined && !storageNoticeAcknowledged(workspaceId);
  return {
    emergency,
    storageNotice,
    closeStorageNotice: () => setNoticeClosed(true),
    // The prompt waits while the storage notice is open.
    review: storageNotice ? undefined : review,
    closeReview: () => setReview(undefined),
  };
}
