// @mentions in comments: who a text mentions, what the composer suggests, and how the list highlights them.

/** Characters after which "@" starts a mention, besides the start of the text and white space. */
const OPENERS = new Set(["(", ".", ",", ";", ":", "!", "?", "[", "]", "{", "}", '"', "'"]);
const MAX_SUGGESTIONS = 8;

export interface Named {
  id: string;
  name: string;
}

/** The text in lower case without accents, so "Conceição" is found by "conceicao". */
export function foldText(text: string): string {
  return text.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

function startsMention(text: string, at: number): boolean {
  if (text[at] !== "@") return false;
  if (at === 0) return true;
  const before = text[at - 1]!;
  return /\s/.test(before) || OPENERS.has(before);
}

/**
 * The member whose "@" + name starts at `at`: the longest name that fits and is not
 * followed by a letter or digit (so "@Anabela" is not a mention of Ana).
 */
function memberAt<T extends Named>(text: string, at: number, members: readonly T[]): T | undefined {
  let best: T | undefined;
  for (const member of members) {
    const name = member.name.trim();
    if (!name || !text.startsWith(name, at + 1)) continue;
    const after = text[at + 1 + name.length];
    if (after !== undefined && /[\p{L}\p{N}]/u.test(after)) continue;
    if (!best || name.length > best.name.trim().length) best = member;
  }
  return best;
}

/** One run of a comment's text; `mention` is set on the runs that name a member. */
export interface TextRun {
  text: string;
  mention: boolean;
}

/** The text cut into plain runs and mention runs ("@" + name), in order. */
export function mentionRuns(text: string, members: readonly Named[]): TextRun[] {
  const runs: TextRun[] = [];
  let plainFrom = 0;
  for (let at = 0; at < text.length; at++) {
    if (!startsMention(text, at)) continue;
    const member = memberAt(text, at, members);
    if (!member) continue;
    if (at > plainFrom) runs.push({ text: text.slice(plainFrom, at), mention: false });
    const end = at + 1 + member.name.trim().length;
    runs.push({ text: text.slice(at, end), mention: true });
    plainFrom = end;
    at = end - 1;
  }
  if (plainFrom < text.length) runs.push({ text: text.slice(plainFrom), mention: false });
  return runs;
}

/** The ids of the members the text mentions, each once, in order of first mention. */
export function mentionedIds(text: string, members: readonly Named[]): string[] {
  const ids: string[] = [];
  for (let at = 0; at < text.length; at++) {
    if (!startsMention(text, at)) continue;
    const member = memberAt(text, at, members);
    if (member && !ids.includes(member.id)) ids.push(member.id);
  }
  return ids;
}

/** The "@" being typed before the caret: where it is and the text typed after it. */
export interface MentionQuery {
  at: number;
  query: string;
}

/** The mention being typed at `caret` ("@" at the start or after a space, no line break since), or undefined. */
export function activeMention(text: string, caret: number): MentionQuery | undefined {
  const before = text.slice(0, caret);
  const at = before.lastIndexOf("@");
  if (at < 0) return undefined;
  if (at > 0 && !/\s/.test(before[at - 1]!)) return undefined;
  const query = before.slice(at + 1);
  if (/[\r\n]/.test(query)) return undefined;
  return { at, query };
}

/** Members whose name holds the query, ignoring case and accents; at most eight. */
export function mentionSuggestions<T extends Named>(query: string, members: readonly T[]): T[] {
  const wanted = foldText(query);
  return members.filter((member) => foldText(member.name).includes(wanted)).slice(0, MAX_SUGGESTIONS);
}

/** The text with the mention being typed replaced by "@" + name + a space, and the caret after it. */
export function insertMention(text: string, caret: number, typed: MentionQuery, name: string): { text: string; caret: number } {
  const inserted = `@${name} `;
  return { text: text.slice(0, typed.at) + inserted + text.slice(caret), caret: typed.at + inserted.length };
}
