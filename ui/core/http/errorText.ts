/**
 * The message a failed operation shows: the error's own text (the server's
 * `message` or a fixed text of the request layer), else the page's fallback.
 * WARNING: the text is shown as it is; never pass it through `translate`.
 */
export function errorText(error: unknown, fallback: string): string {
  return error instanceof Error && error.message ? error.message : fallback;
}
