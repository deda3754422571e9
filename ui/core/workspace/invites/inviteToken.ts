/**
 * The invite token in what the user pasted: a whole invite link (its `invite`
 * query parameter), a fragment of one ("…?invite=abc&x"), or a bare token.
 * An empty result means nothing usable was pasted.
 */
export function parseInviteToken(pasted: string): string {
  const text = pasted.trim();
  let address: URL | undefined;
  try {
    address = new URL(text);
  } catch {
    address = undefined;
  }
  if (address) return address.searchParams.has("invite") ? (address.searchParams.get("invite") ?? "").trim() : text;

  const match = /[?&]invite=([^&#]*)/.exec(text);
  if (!match) return text;
  try {
    return decodeURIComponent(match[1]!);
  } catch {
    // A stray "%" that is not an escape: the text is kept as typed.
    return match[1]!;
  }
}
