// The canonical document model: stored form, fidelity bookkeeping, conversions and sanitising.
// The read-only view lives in ./render (it needs React); nothing here does.

export type * from "./types";
export { COLOR_NAMES } from "./types";
export { fileAddress, readCanonicalBlock, readCanonicalBlocks } from "./blocks";
export {
  classBReason,
  classCReason,
  COLOR_CONFLICT_REASON,
  computeStatus,
  fidelityClass,
  headingClampReason,
  isEditableType,
  notEditableReason,
  RAW_RECOVERY_REASON,
  storedReasons,
  unmappedEditorTypeReason,
  type FidelityClass,
} from "./fidelity";
export { DEFAULT_ANNOTATIONS, plainRichText, plainText, readAnnotations, readRichText, segmentLink, segmentText, textSegment } from "./richText";
export {
  isAllowedCssProperty,
  pastedFont,
  pastedFontSize,
  readPastedStyles,
  safeEmbedUrl,
  safeFileUrl,
  safeLinkUrl,
  sanitizeColor,
  sanitizeCssValue,
  sanitizeFontFamily,
  sanitizeFontSize,
  type StyledElement,
} from "./sanitize";
export type * from "./editor/types";
export { canonicalToEditor } from "./editor/toEditor";
export { editorToCanonical } from "./editor/fromEditor";
export { inlineToRichText, richTextToInline } from "./editor/inline";
export {
  customBlockProps,
  fileBlockExtraProps,
  LINE_HEIGHT_VALUES,
  SPACE_VALUES,
  SPACING_BLOCK_TYPES,
  spacingProps,
  spacingStyle,
  tableExtraProps,
  type CustomBlockType,
} from "./editor/schema";
export {
  briefingToCanonical,
  canonicalToBriefing,
  canonicalToBriefingImages,
  canonicalToPlainText,
  newBriefingId,
  plainTextToCanonical,
  type BriefingBlock,
  type BriefingBlockType,
  type BriefingImage,
  type IdSource,
} from "./briefing";
