import { useLayoutEffect, useRef, useState, type CSSProperties, type PointerEvent as ReactPointerEvent, type ReactNode } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import type { PageSettings, SheetMargins } from "../types";
import { A4_HEIGHT_MM, A4_WIDTH_MM, dragMargin, formatCentimetres, pageCount, usableHeightMm } from "./settings";

const SHEET_GAP_PX = 16;

interface A4SheetProps {
  settings: PageSettings;
  text: CSSProperties;
  blockGap?: string;
  /** Saves new margins when a ruler handle is released. */
  onMargins: (margins: SheetMargins) => void;
  children: ReactNode;
}

/** The A4 layout: a 210 mm sheet on a grey desk, rulers with margin handles, sheets drawn behind the text, page numbers. */
export function A4Sheet({ settings, text, blockGap, onMargins, children }: A4SheetProps) {
  const t = useTranslate();
  // Margins being dragged; otherwise the page's own.
  const [dragged, setDragged] = useState<SheetMargins | undefined>();
  const margins = dragged ?? settings.margins;
  const sheetRef = useRef<HTMLDivElement>(null);
  const contentRef = useRef<HTMLDivElement>(null);
  const probeRef = useRef<HTMLDivElement>(null);
  const [pxPerMm, setPxPerMm] = useState<number | undefined>();
  const [contentMm, setContentMm] = useState<number | undefined>();

  useLayoutEffect(() => {
    let frame = 0;
    const measure = () => {
      cancelAnimationFrame(frame);
      // At most once per animation frame, however many resizes arrive.
      frame = requestAnimationFrame(() => {
        const probe = probeRef.current?.getBoundingClientRect().height ?? 0;
        const content = contentRef.current?.getBoundingClientRect().height ?? 0;
        if (probe > 0) {
          setPxPerMm(probe / 50);
          setContentMm(content / (probe / 50));
        }
      });
    };
    const observer = new ResizeObserver(measure);
    for (const el of [contentRef.current, probeRef.current, sheetRef.current]) if (el) observer.observe(el);
    window.addEventListener("resize", measure);
    measure();
    return () => {
      cancelAnimationFrame(frame);
      observer.disconnect();
      window.removeEventListener("resize", measure);
    };
  }, []);

  const count = contentMm === undefined ? 1 : pageCount(contentMm, margins);
  const usable = usableHeightMm(margins);
  const pagePx = pxPerMm ? A4_HEIGHT_MM * pxPerMm : undefined;

  const drag = (side: keyof SheetMargins) => (start: ReactPointerEvent<HTMLElement>) => {
    const sheet = sheetRef.current;
    if (!sheet) return;
    start.preventDefault();
    const box = sheet.getBoundingClientRect();
    const perMm = box.width / A4_WIDTH_MM;
    let latest = margins;
    const move = (e: PointerEvent) => {
      const horizontal = side === "leftMm" || side === "rightMm";
      const length = horizontal ? A4_WIDTH_MM : A4_HEIGHT_MM;
      const fromStart = horizontal ? (e.clientX - box.left) / perMm : (e.clientY - box.top) / perMm;
      const raw = side === "leftMm" || side === "topMm" ? fromStart : length - fromStart;
      const opposite = { leftMm: "rightMm", rightMm: "leftMm", topMm: "bottomMm", bottomMm: "topMm" } as const;
      latest = { ...latest, [side]: dragMargin(raw, length, latest[opposite[side]]) };
      setDragged(latest);
    };
    const up = () => {
      window.removeEventListener("pointermove", move);
      window.removeEventListener("pointerup", up);
      setDragged(undefined);
      if (latest !== margins) onMargins(latest);
    };
    window.addEventListener("pointermove", move);
    window.addEventListener("pointerup", up);
  };

  const handle = (side: keyof SheetMargins, style: CSSProperties) => (
    <span
      role="slider"
      aria-label={t("Arrastar margem")}
      aria-valuenow={margins[side]}
      title={formatCentimetres(margins[side])}
      onPointerDown={drag(side)}
      className="absolute z-10 h-2.5 w-2.5 cursor-grab rounded-sm bg-violet-500"
      style={style}
    />
  );

  const sheetHeightMm = count * A4_HEIGHT_MM;
  return (
    <div className="bg-neutral-200 py-6 dark:bg-neutral-800" data-testid="a4-desk">
      <div className="mx-auto" style={{ width: `${A4_WIDTH_MM}mm` }}>
        <div className="relative mb-1 h-4 text-[9px] text-neutral-500" aria-hidden="false">
          {Array.from({ length: 22 }, (_, cm) => (
            <span key={cm} className="absolute top-0 border-l border-neutral-400" style={{ left: `${cm * 10}mm`, height: "8px" }}>
              <span className="ml-0.5">{cm}</span>
            </span>
          ))}
          {handle("leftMm", { left: `calc(${margins.leftMm}mm - 5px)`, bottom: 0 })}
          {handle("rightMm", { left: `calc(${A4_WIDTH_MM - margins.rightMm}mm - 5px)`, bottom: 0 })}
        </div>
        <div className="relative">
          <div className="absolute -left-5 top-0 w-4 text-[9px] text-neutral-500" style={{ height: `${A4_HEIGHT_MM}mm` }}>
            {Array.from({ length: 30 }, (_, cm) => (
              <span key={cm} className="absolute left-0 border-t border-neutral-400" style={{ top: `${cm * 10}mm`, width: "8px" }} />
            ))}
            {handle("topMm", { top: `calc(${margins.topMm}mm - 5px)`, right: 0 })}
            {handle("bottomMm", { top: `calc(${A4_HEIGHT_MM - margins.bottomMm}mm - 5px)`, right: 0 })}
          </div>
          <div ref={probeRef} aria-hidden="true" className="invisible absolute" style={{ height: "50mm", width: 1 }} />
          {/* Sheets behind the text, with gaps, each with its page number. */}
          <div aria-hidden="true" className="absolute inset-0">
            {Array.from({ length: count }, (_, i) => (
              <div
                key={i}
                className="absolute inset-x-0 bg-white shadow dark:bg-neutral-950"
                style={{ top: pagePx ? i * (pagePx + SHEET_GAP_PX) : `${i * A4_HEIGHT_MM}mm`, height: `${A4_HEIGHT_MM}mm` }}
              >
                <span
                  className="absolute text-[10px] text-neutral-400"
                  style={{ bottom: `${Math.round(Math.max(3, margins.bottomMm / 3))}mm`, right: `${Math.round(Math.max(6, margins.bottomMm / 2))}mm` }}
                >
                  {`${i + 1} / ${count}`}
                </span>
              </div>
            ))}
          </div>
          <div
            ref={sheetRef}
            className="docs-page-text relative"
            style={{
              ...text,
              ["--docs-block-gap" as string]: blockGap,
              minHeight: pagePx ? count * pagePx + (count - 1) * SHEET_GAP_PX : `${sheetHeightMm}mm`,
              padding: `${margins.topMm}mm ${margins.rightMm}mm ${margins.bottomMm}mm ${margins.leftMm}mm`,
            }}
          >
            <div ref={contentRef}>{children}</div>
          </div>
        </div>
        <p className="mt-2 text-center text-xs text-neutral-500" data-testid="a4-count" data-usable-mm={usable}>
          {count === 1 ? t("{n} página", { n: count }) : t("{n} páginas", { n: count })}
        </p>
      </div>
    </div>
  );
}
