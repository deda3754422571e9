import {
  BlockNoteSchema,
  createExtension,
  createStyleSpec,
  defaultBlockSpecs,
  defaultInlineContentSpecs,
  defaultStyleSpecs,
  propsToAttributes,
  type PropSchema,
} from "@blocknote/core";
import { Plugin, PluginKey } from "prosemirror-state";
import { Decoration, DecorationSet } from "prosemirror-view";
import type { Node as PMNode } from "prosemirror-model";
import {
  fileBlockExtraProps,
  pastedFont,
  pastedFontSize,
  sanitizeFontFamily,
  sanitizeFontSize,
  spacingProps,
  spacingStyle,
  SPACING_BLOCK_TYPES,
  tableExtraProps,
} from "../../document";
import {
  notionBookmarkBlock,
  notionCalloutBlock,
  notionEmbedBlock,
  notionEquationBlock,
  notionRawBlock,
  pageBreakBlock,
  pageLinkBlock,
} from "./blocks";

// The docs editor's schema, defined once. Order of the block sets: the library's blocks (with the
// properties the stored form carries added to them), then the program's own blocks, whose order is
// the order the slash menu and the conversions list them in.

/**
 * A library block with more properties. WARNING: the block's node reads its attributes from the
 * config object it was built with, so the new schema is set on that same (freshly created) object;
 * a copy would leave the extra properties out of the document and the editor would drop them.
 */
function withProps<S extends { config: { propSchema: PropSchema } }, P extends PropSchema>(spec: S, extra: P): S {
  const config = spec.config as { propSchema: PropSchema };
  config.propSchema = { ...config.propSchema, ...extra };
  return spec;
}

/**
 * The library's table with more properties. Its node is a ready-made editor node rather than one
 * built from the config, so the attributes are added to the node itself as well.
 */
function tableWithProps() {
  const spec = defaultBlockSpecs.table;
  const propSchema = { ...spec.config.propSchema, ...tableExtraProps };
  const node = spec.implementation.node.extend({
    addAttributes() {
      return { ...this.parent?.(), ...propsToAttributes(tableExtraProps) };
    },
  });
  return { ...spec, config: { ...spec.config, propSchema }, implementation: { ...spec.implementation, node } };
}

function libraryBlocks() {
  const specs = {
    paragraph: defaultBlockSpecs.paragraph,
    heading: defaultBlockSpecs.heading,
    bulletListItem: defaultBlockSpecs.bulletListItem,
    numberedListItem: defaultBlockSpecs.numberedListItem,
    checkListItem: defaultBlockSpecs.checkListItem,
    quote: defaultBlockSpecs.quote,
    toggleListItem: defaultBlockSpecs.toggleListItem,
    codeBlock: defaultBlockSpecs.codeBlock,
    divider: defaultBlockSpecs.divider,
    image: defaultBlockSpecs.image,
    video: defaultBlockSpecs.video,
    audio: defaultBlockSpecs.audio,
    file: defaultBlockSpecs.file,
  };
  // The library's specs are shared module objects: copy each config before widening it.
  const own = <K extends keyof typeof specs>(key: K) => ({ ...specs[key], config: { ...specs[key].config } }) as (typeof specs)[K];
  return {
    paragraph: withProps(own("paragraph"), spacingProps),
    heading: withProps(own("heading"), spacingProps),
    bulletListItem: withProps(own("bulletListItem"), spacingProps),
    numberedListItem: withProps(own("numberedListItem"), spacingProps),
    checkListItem: withProps(own("checkListItem"), spacingProps),
    quote: withProps(own("quote"), spacingProps),
    toggleListItem: withProps(own("toggleListItem"), spacingProps),
    codeBlock: specs.codeBlock,
    divider: specs.divider,
    table: tableWithProps(),
    image: withProps(own("image"), fileBlockExtraProps),
    video: withProps(own("video"), fileBlockExtraProps),
    audio: withProps(own("audio"), fileBlockExtraProps),
    file: withProps(own("file"), fileBlockExtraProps),
  };
}

function styleSpan(apply: (span: HTMLSpanElement) => void) {
  const span = document.createElement("span");
  apply(span);
  return { dom: span, contentDOM: span };
}

/** Text style: a CSS font family, read back from pasted HTML through the allow-list. */
const fontStyle = createStyleSpec(
  { type: "font", propSchema: "string" },
  {
    render: (value) => styleSpan((span) => (span.style.fontFamily = sanitizeFontFamily(value) ?? "")),
    parse: (element) => pastedFont(element),
  },
);

/** Text style: a CSS size, read back from pasted HTML through the allow-list. */
const fontSizeStyle = createStyleSpec(
  { type: "fontSize", propSchema: "string" },
  {
    render: (value) => styleSpan((span) => (span.style.fontSize = sanitizeFontSize(value) ?? "")),
    parse: (element) => pastedFontSize(element),
  },
);

export const docsBlockNoteSchema = BlockNoteSchema.create({
  blockSpecs: {
    ...libraryBlocks(),
    notionRaw: notionRawBlock(),
    notionCallout: notionCalloutBlock(),
    notionEquation: notionEquationBlock(),
    notionBookmark: notionBookmarkBlock(),
    notionEmbed: notionEmbedBlock(),
    zezozudevPageLink: pageLinkBlock(),
    pageBreak: pageBreakBlock(),
  },
  inlineContentSpecs: defaultInlineContentSpecs,
  styleSpecs: { ...defaultStyleSpecs, font: fontStyle, fontSize: fontSizeStyle },
});

export type DocsEditor = typeof docsBlockNoteSchema.BlockNoteEditor;
export type DocsBlock = typeof docsBlockNoteSchema.Block;
export type DocsPartialBlock = typeof docsBlockNoteSchema.PartialBlock;

const SPACING_TYPES = new Set<string>(SPACING_BLOCK_TYPES);

function spacingDecorations(doc: PMNode): DecorationSet {
  const decorations: Decoration[] = [];
  doc.descendants((node, pos) => {
    if (node.type.isInGroup?.("blockContent") || node.type.spec.group === "blockContent") {
      if (SPACING_TYPES.has(node.type.name)) {
        const style = spacingStyle(node.attrs);
        const css = [
          style.lineHeight ? `line-height: ${style.lineHeight}` : "",
          style.marginTop ? `margin-top: ${style.marginTop}` : "",
          style.marginBottom ? `margin-bottom: ${style.marginBottom}` : "",
        ]
          .filter(Boolean)
          .join("; ");
        if (css) decorations.push(Decoration.node(pos, pos + node.nodeSize, { style: css }));
      }
      return false;
    }
    return true;
  });
  return DecorationSet.create(doc, decorations);
}

const spacingKey = new PluginKey<DecorationSet>("docs-spacing");

/** Draws the spacing properties as the block's line height and margins, from the stored values. */
export const spacingExtension = createExtension({
  key: "docsSpacing",
  prosemirrorPlugins: [
    new Plugin<DecorationSet>({
      key: spacingKey,
      state: {
        init: (_config, state) => spacingDecorations(state.doc),
        apply: (tr, old) => (tr.docChanged ? spacingDecorations(tr.doc) : old),
      },
      props: {
        decorations(state) {
          return spacingKey.getState(state);
        },
      },
    }),
  ],
});
