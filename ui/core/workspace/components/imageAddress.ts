/**
 * An address fit for an <img>: a web address or an image data address. Anything
 * else (a script address, a stray text) shows the initials instead.
 */
export function imageAddress(address: string | null | undefined): string | undefined {
  const text = (address ?? "").trim();
  if (/^data:image\//i.test(text)) return text;
  try {
    const { protocol } = new URL(text);
    return protocol === "https:" || protocol === "http:" ? text : undefined;
  } catch {
    return undefined;
  }
}
