import { useCallback, useEffect, useState } from "react";
import { tasksApi, type TaskComment } from "../../tasks/api";

export type CommentsApi = Pick<typeof tasksApi, "listTaskComments" | "addTaskComment">;

export interface CommentThread {
  comments: readonly TaskComment[];
  /** Sends a comment; true when it was added. A failure changes nothing and shows nothing. */
  send: (text: string, mentions: readonly string[]) => Promise<boolean>;
}

/** The card's comments, loaded when the card opens (a failed load shows none). */
export function useTaskComments(taskId: string, api: CommentsApi = tasksApi): CommentThread {
  const [loaded, setLoaded] = useState<{ taskId: string; comments: TaskComment[] }>({ taskId, comments: [] });

  useEffect(() => {
    let live = true;
    api.listTaskComments(taskId).then(
      (comments) => {
        if (live) setLoaded({ taskId, comments: Array.isArray(comments) ? comments : [] });
      },
      () => {
        if (live) setLoaded({ taskId, comments: [] });
      },
    );
    return () => {
      live = false;
    };
  }, [taskId, api]);

  const send = useCallback(
    async (text: string, mentions: readonly string[]) => {
      try {
        const added = await api.addTaskComment(taskId, text, mentions);
        setLoaded((now) => (now.taskId === taskId ? { taskId, comments: [...now.comments, added] } : now));
        return true;
      } catch {
        return false;
      }
    },
    [taskId, api],
  );

  // A different card's comments never show while the new ones load.
  return { comments: loaded.taskId === taskId ? loaded.comments : [], send };
}
