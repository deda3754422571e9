import { useCallback } from "react";
import { useSearchParams } from "react-router-dom";

/** The open page (query key `page`) and a way to change it: other keys are kept, the history entry is replaced. */
export function usePageParam(): [string | undefined, (pageId: string | undefined) => void] {
  const [params, setParams] = useSearchParams();
  const pageId = params.get("page") ?? undefined;
  const setPage = useCallback(
    (next: string | undefined) => {
      setParams(
        (before) => {
          const after = new URLSearchParams(before);
          if (next) after.set("page", next);
          else after.delete("page");
          return after;
        },
        { replace: true },
      );
    },
    [setParams],
  );
  return [pageId, setPage];
}
