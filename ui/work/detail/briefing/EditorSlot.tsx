import { lazy, Suspense, useCallback, useState, type RefObject } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { useDetail } from "../context";
import { briefingEditorBlocks, type BriefingValues } from "./briefingValues";

// The block editor is large: it loads when the tab first shows it, never with the dialog.
const BriefingEditor = lazy(() => import("./BriefingEditor"));

/** Passes a briefing edit to the card, for those who may edit it. */
export function useBriefingValues(): (values: BriefingValues) => void {
  const { canEdit, update } = useDetail();
  return useCallback((values: BriefingValues) => {
    if (canEdit) update(values);
  }, [canEdit, update]);
}

/** The briefing editor, fed from the card as it is when the editor (re)opens. */
export function BriefingEditorSlot({ className = "", flushRef }: { className?: string; flushRef?: RefObject<(() => void) | null> }) {
  const t = useTranslate();
  const { task, canEdit } = useDetail();
  const onValues = useBriefingValues();
  // Read once per mount: the editor keeps its own document while it is open.
  const [initial] = useState(() => briefingEditorBlocks(task));
  return (
    <div className={className}>
      <Suspense fallback={<p className="py-2 text-sm text-neutral-500">{t("Carregando editor…")}</p>}>
        <BriefingEditor initial={initial} editable={canEdit} onValues={onValues} flushRef={flushRef} />
      </Suspense>
    </div>
  );
}

