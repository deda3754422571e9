import { useEffect, useState, type ReactNode } from "react";
import { LINE_HEIGHT_VALUES, SPACE_VALUES, safeLinkUrl } from "../../document";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { readZoom, storeZoom, ZOOM_CHOICES } from "../page/zoom";
import type { DocsBlock, DocsEditor } from "./schema";
import {
  BLOCK_TYPE_CHOICES,
  blockTypeLabel,
  blockTypeUpdate,
  COLOR_CHOICES,
  copiedFormat,
  FONT_CHOICES,
  FONT_SIZE_PRESETS,
  listToggleTarget,
  stepFontSize,
  type BlockTypeKey,
} from "./toolbarModel";

const LINE_HEIGHT_LABELS: Record<(typeof LINE_HEIGHT_VALUES)[number], string> = { default: "Padrão", "1": "Simples", "1.15": "1,15", "1.5": "1,5", "2": "Duplo" };
const COLOR_LABELS: Record<(typeof COLOR_CHOICES)[number], string> = {
  default: "Padrão",
  gray: "Cinza",
  brown: "Marrom",
  red: "Vermelho",
  orange: "Laranja",
  yellow: "Amarelo",
  green: "Verde",
  blue: "Azul",
  purple: "Roxo",
  pink: "Rosa",
};

/** The blocks a toolbar action applies to: the selection, or the block holding the cursor. */
function targetBlocks(editor: DocsEditor): DocsBlock[] {
  return editor.getSelection()?.blocks ?? [editor.getTextCursorPosition().block];
}

/**
 * Re-reads the editor on every change and selection change. The re-read waits until the typed
 * character has been painted, and several changes in one frame make one re-read: on long pages the
 * toolbar must not sit between a key and its paint.
 */
function useEditorTick(editor: DocsEditor): number {
  const [tick, setTick] = useState(0);
  useEffect(() => {
    let frame = 0;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const bump = () => {
      if (frame || timer) return;
      frame = requestAnimationFrame(() => {
        frame = 0;
        timer = setTimeout(() => {
          timer = undefined;
          setTick((n) => n + 1);
        }, 0);
      });
    };
    const offChange = editor.onChange(bump);
    const offSelection = editor.onSelectionChange(bump);
    return () => {
      offChange();
      offSelection();
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [editor]);
  return tick;
}

function Button({ label, onClick, active, children, disabled }: { label: string; onClick: () => void; active?: boolean; children: ReactNode; disabled?: boolean }) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      aria-pressed={active}
      disabled={disabled}
      onMouseDown={(e) => e.preventDefault()}
      onClick={onClick}
      className={`flex h-7 min-w-7 items-center justify-center rounded px-1 text-sm hover:bg-neutral-200 disabled:opacity-40 dark:hover:bg-neutral-700 ${active ? "bg-neutral-200 dark:bg-neutral-700" : ""}`}
    >
      {/* A text glyph is drawn by CSS, so it stays a picture of the action and the label alone names it. */}
      {typeof children === "string" ? <span aria-hidden="true" data-glyph={children} className="before:content-[attr(data-glyph)]" /> : <span aria-hidden="true">{children}</span>}
    </button>
  );
}

function Select({ label, value, onChange, children }: { label: string; value: string; onChange: (value: string) => void; children: ReactNode }) {
  return (
    <select
      title={label}
      aria-label={label}
      value={value}
      onChange={(e) => onChange(e.target.value)}
      className="h-7 rounded border border-neutral-200 bg-transparent px-1 text-sm dark:border-neutral-700 dark:bg-neutral-900"
    >
      {children}
    </select>
  );
}

const Divider = () => <span className="mx-1 h-5 w-px bg-neutral-200 dark:bg-neutral-700" />;

/** The toolbar above the page while a block editor is open. */
export function FixedToolbar({ editor, onPrint }: { editor: DocsEditor; onPrint: () => void }) {
  const t = useTranslate();
  useEditorTick(editor);
  const [zoom, setZoom] = useState(readZoom);
  const [painter, setPainter] = useState<Record<string, unknown> | undefined>();
  const cursorBlock = editor.getTextCursorPosition().block;
  const active = editor.getActiveStyles() as Record<string, unknown>;
  const props = cursorBlock.props as Record<string, unknown>;

  const updateTargets = (update: (block: DocsBlock) => Parameters<DocsEditor["updateBlock"]>[1] | undefined) => {
    editor.transact(() => {
      for (const block of targetBlocks(editor)) {
        const change = update(block);
        if (change) editor.updateBlock(block, change);
      }
    });
    editor.focus();
  };
  const setStyle = (name: string, value: string) => {
    if (value) editor.addStyles({ [name]: value } as never);
    else editor.removeStyles({ [name]: (active[name] as string) ?? "" } as never);
    editor.focus();
  };
  const toggle = (name: "bold" | "italic" | "underline" | "strike") => {
    editor.toggleStyles({ [name]: true } as never);
    editor.focus();
  };
  const toggleList = (type: "bulletListItem" | "numberedListItem" | "checkListItem") => {
    const target = listToggleTarget(targetBlocks(editor), type);
    updateTargets(() => ({ type: target }) as never);
  };
  const hasProp = (block: DocsBlock, name: string) => name in (editor.schema.blockSchema[block.type]?.propSchema ?? {});
  const setSpacing = (name: "lineHeight" | "spaceBefore" | "spaceAfter", value: string) =>
    updateTargets((block) => (hasProp(block, name) ? ({ props: { [name]: value } } as never) : undefined));
  const fontSize = typeof active.fontSize === "string" ? active.fontSize : "";

  return (
    <div role="toolbar" aria-label={t("Barra de formatação")} className="sticky top-0 z-20 flex flex-wrap items-center gap-0.5 border-b border-neutral-200 bg-white/95 px-2 py-1 backdrop-blur dark:border-neutral-800 dark:bg-neutral-900/95">
      <Button label={t("Desfazer (Ctrl+Z)")} onClick={() => editor.undo()}>↶</Button>
      <Button label={t("Refazer (Ctrl+Shift+Z)")} onClick={() => editor.redo()}>↷</Button>
      <Divider />
      <Select
        label={t("Zoom")}
        value={String(zoom)}
        onChange={(v) => {
          setZoom(Number(v));
          storeZoom(Number(v));
        }}
      >
        {[...new Set([...ZOOM_CHOICES, zoom])].sort((a, b) => a - b).map((z) => (
          <option key={z} value={z}>{`${z}%`}</option>
        ))}
      </Select>
      <Select
        label={t("Tipo de texto")}
        value={blockTypeLabel(cursorBlock)}
        onChange={(label) => {
          const choice = BLOCK_TYPE_CHOICES.find((c) => c.label === label);
          if (choice) updateTargets(() => blockTypeUpdate(choice.key as BlockTypeKey) as never);
        }}
      >
        {BLOCK_TYPE_CHOICES.map((c) => (
          <option key={c.key} value={c.label}>{t(c.label)}</option>
        ))}
        {["Lista", "Lista numerada", "Checklist"].includes(blockTypeLabel(cursorBlock)) && (
          <option value={blockTypeLabel(cursorBlock)} disabled>
            {t(blockTypeLabel(cursorBlock))}
          </option>
        )}
      </Select>
      <Select label={t("Fonte")} value={typeof active.font === "string" ? active.font : ""} onChange={(v) => setStyle("font", v)}>
        {FONT_CHOICES.map((f) => (
          <option key={f.label} value={f.value}>{f.value ? f.label : t(f.label)}</option>
        ))}
      </Select>
      <Button label={t("Diminuir tamanho da fonte")} onClick={() => setStyle("fontSize", `${stepFontSize(fontSize, -1)}px`)}>A−</Button>
      <Select label={t("Tamanho da fonte")} value={fontSize} onChange={(v) => setStyle("fontSize", v)}>
        <option value="">—</option>
        {fontSize && !FONT_SIZE_PRESETS.some((s) => `${s}px` === fontSize) && <option value={fontSize}>{fontSize}</option>}
        {FONT_SIZE_PRESETS.map((s) => (
          <option key={s} value={`${s}px`}>{s}</option>
        ))}
      </Select>
      <Button label={t("Aumentar tamanho da fonte")} onClick={() => setStyle("fontSize", `${stepFontSize(fontSize, 1)}px`)}>A+</Button>
      <Divider />
      <Button label={t("Negrito (Ctrl+B)")} active={active.bold === true} onClick={() => toggle("bold")}><b className="before:content-['B']" /></Button>
      <Button label={t("Itálico (Ctrl+I)")} active={active.italic === true} onClick={() => toggle("italic")}><i className="before:content-['I']" /></Button>
      <Button label={t("Sublinhado (Ctrl+U)")} active={active.underline === true} onClick={() => toggle("underline")}><u className="before:content-['U']" /></Button>
      <Button label={t("Tachado")} active={active.strike === true} onClick={() => toggle("strike")}><s className="before:content-['S']" /></Button>
      <Button
        label={painter ? t("Aplicar formatação copiada (clique na seleção)") : t("Copiar formatação (pincel)")}
        active={painter !== undefined}
        onClick={() => {
          if (!painter) return setPainter(copiedFormat(active));
          editor.addStyles(painter as never);
          setPainter(undefined);
          editor.focus();
        }}
      >
        🖌
      </Button>
      <Select label={t("Cor do texto")} value={typeof active.textColor === "string" ? active.textColor : "default"} onChange={(v) => setStyle("textColor", v === "default" ? "" : v)}>
        {COLOR_CHOICES.map((c) => (
          <option key={c} value={c}>{t(COLOR_LABELS[c])}</option>
        ))}
      </Select>
      <Select label={t("Cor de destaque")} value={typeof active.backgroundColor === "string" ? active.backgroundColor : "default"} onChange={(v) => setStyle("backgroundColor", v === "default" ? "" : v)}>
        {COLOR_CHOICES.map((c) => (
          <option key={c} value={c}>{t(COLOR_LABELS[c])}</option>
        ))}
      </Select>
      <Divider />
      {(
        [
          ["left", "Alinhar à esquerda", "⯇"],
          ["center", "Centralizar", "≡"],
          ["right", "Alinhar à direita", "⯈"],
          ["justify", "Justificar", "☰"],
        ] as const
      ).map(([value, label, glyph]) => (
        <Button
          key={value}
          label={t(label)}
          active={props.textAlignment === value}
          onClick={() => updateTargets((block) => (hasProp(block, "textAlignment") ? ({ props: { textAlignment: value } } as never) : undefined))}
        >
          {glyph}
        </Button>
      ))}
      <Select label={t("Espaçamento entre linhas")} value={typeof props.lineHeight === "string" ? props.lineHeight : "default"} onChange={(v) => setSpacing("lineHeight", v)}>
        {LINE_HEIGHT_VALUES.map((v) => (
          <option key={v} value={v}>{t(LINE_HEIGHT_LABELS[v])}</option>
        ))}
      </Select>
      <Select label={t("Espaço antes")} value={typeof props.spaceBefore === "string" ? props.spaceBefore : "0"} onChange={(v) => setSpacing("spaceBefore", v)}>
        {SPACE_VALUES.map((v) => (
          <option key={v} value={v}>{`↑ ${v}px`}</option>
        ))}
      </Select>
      <Select label={t("Espaço depois")} value={typeof props.spaceAfter === "string" ? props.spaceAfter : "0"} onChange={(v) => setSpacing("spaceAfter", v)}>
        {SPACE_VALUES.map((v) => (
          <option key={v} value={v}>{`↓ ${v}px`}</option>
        ))}
      </Select>
      <Button
        label={t("Redefinir espaçamento")}
        onClick={() => updateTargets((block) => (hasProp(block, "lineHeight") ? ({ props: { lineHeight: "default", spaceBefore: "0", spaceAfter: "0" } } as never) : undefined))}
      >
        ⟲
      </Button>
      <Divider />
      <Button label={t("Lista com marcadores")} active={cursorBlock.type === "bulletListItem"} onClick={() => toggleList("bulletListItem")}>•</Button>
      <Button label={t("Lista numerada")} active={cursorBlock.type === "numberedListItem"} onClick={() => toggleList("numberedListItem")}>1.</Button>
      <Button label={t("Checklist")} active={cursorBlock.type === "checkListItem"} onClick={() => toggleList("checkListItem")}>☑</Button>
      <Button label={t("Diminuir recuo (Shift+Tab)")} disabled={!editor.canUnnestBlock()} onClick={() => editor.unnestBlock()}>⇤</Button>
      <Button label={t("Aumentar recuo (Tab)")} disabled={!editor.canNestBlock()} onClick={() => editor.nestBlock()}>⇥</Button>
      <Divider />
      <Button
        label={t("Inserir/editar link (Ctrl+K)")}
        onClick={() => {
          const answer = window.prompt(t("URL do link:"), editor.getSelectedLinkUrl() ?? "https://");
          // Only web and mail addresses become links; "javascript:" and the like are refused.
          const href = safeLinkUrl(answer);
          if (href) editor.createLink(href);
        }}
      >
        🔗
      </Button>
      <Button
        label={t("Limpar formatação")}
        onClick={() => {
          const styles = Object.fromEntries(Object.entries(active).filter(([, v]) => v !== undefined && v !== false));
          if (Object.keys(styles).length) editor.removeStyles(styles as never);
          updateTargets((block) => {
            const change: Record<string, unknown> = {};
            if (hasProp(block, "textColor")) change.textColor = "default";
            if (hasProp(block, "backgroundColor")) change.backgroundColor = "default";
            if (hasProp(block, "textAlignment")) change.textAlignment = "left";
            return Object.keys(change).length ? ({ props: change } as never) : undefined;
          });
        }}
      >
        ⌫
      </Button>
      <Button label={t("Imprimir (Ctrl+P)")} onClick={onPrint}>🖶</Button>
    </div>
  );
}
