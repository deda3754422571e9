// Finds the Portuguese texts written literally in calls to translate(...) or t(...),
// so a test can insist that every one of them has an English and a Spanish entry.

const CALL = /(?<![\w$.])(?:translate|t)\(\s*(["'`])/g;

function readLiteral(source: string, start: number, quote: string): string | undefined {
  let out = "";
  for (let i = start; i < source.length; i++) {
    const ch = source[i]!;
    if (ch === "\\") {
      const next = source[i + 1] ?? "";
      const escapes: Record<string, string> = { n: "\n", t: "\t", r: "\r" };
      out += escapes[next] ?? next;
      i++;
      continue;
    }
    if (quote === "`" && ch === "$" && source[i + 1] === "{") return undefined; // built at run time
    if (ch === quote) return out;
    out += ch;
  }
  return undefined;
}

/** Every literal text passed as the first argument of translate(...) or t(...) in the source. */
export function translationLiterals(source: string): string[] {
  const found: string[] = [];
  for (const match of source.matchAll(CALL)) {
    const quote = match[1]!;
    const text = readLiteral(source, match.index + match[0].length, quote);
    if (text !== undefined) found.push(text);
  }
  return found;
}
