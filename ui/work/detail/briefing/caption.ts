// The post's caption: the limit the networks take and the counter's warning threshold.

export const CAPTION_MAX = 2200;
/** Above this many characters the counter turns amber. */
export const CAPTION_WARN_ABOVE = 2100;

/** The caption cut to the limit, never splitting a character made of two code units. */
export function limitCaption(text: string): string {
  if (text.length <= CAPTION_MAX) return text;
  const cut = text.slice(0, CAPTION_MAX);
  const last = cut.charCodeAt(cut.length - 1);
  return last >= 0xd800 && last <= 0xdbff ? cut.slice(0, -1) : cut;
}

/** What leaving the field saves: the limited draft when it differs from the stored caption, else nothing. */
export function captionToSave(stored: string | undefined, draft: string): string | undefined {
  const limited = limitCaption(draft);
  return limited === (stored ?? "") ? undefined : limited;
}
