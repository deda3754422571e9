// How user-typed text is accepted: well-formed Unicode, NFC, trimmed, with no
// invisible or control characters, before anything is stored or compared.
import Type from "typebox";

export interface TextRules {
  /** Least number of characters after cleaning (1: required, not blank). */
  min?: number;
  max: number;
  /** Line breaks and tabs allowed (comments, bios). */
  multiline?: boolean;
  /** Leave surrounding blanks (a name typed to confirm must match exactly). */
  keepBlanks?: boolean;
}

export type Cleaned = { ok: true; text: string } | { ok: false; problem: string };

// Control (Cc), format (Cf: zero-width space and joiners, direction marks, soft
// hyphen, BOM…), private-use and unassigned code points, and the blank "filler" letters.
const INVISIBLE = /[\p{Cc}\p{Cf}\p{Co}\p{Cn}\u115F\u1160\u3164\uFFA0\u2800]/u;
// With the "u" flag a lone surrogate is a code point of its own category.
const LONE_SURROGATE = /\p{Cs}/u;
const LINE_BREAKS = /[\n\r\t]/g;
// A zero-width joiner inside an emoji sequence (👩‍🎨) is part of the emoji, not hidden text.
const EMOJI_JOINER = /(\p{Extended_Pictographic}\uFE0F?)\u200D(?=\p{Extended_Pictographic})/gu;

/** The stored form of a typed text, or why it is refused (a phrase that follows the field name). */
export function cleanText(value: string, rules: TextRules): Cleaned {
  if (LONE_SURROGATE.test(value)) return { ok: false, problem: "contém caracteres inválidos." };
  let text = value.normalize("NFC");
  if (!rules.keepBlanks) text = text.trim();
  const visible = (rules.multiline ? text.replace(LINE_BREAKS, "") : text).replace(EMOJI_JOINER, "$1");
  if (INVISIBLE.test(visible)) return { ok: false, problem: "contém caracteres invisíveis ou de controle." };
  const length = [...text].length;
  const min = rules.min ?? 0;
  if (length < min) return { ok: false, problem: min === 1 ? "é obrigatório." : `deve ter pelo menos ${min} caracteres.` };
  if (length > rules.max) return { ok: false, problem: `deve ter no máximo ${rules.max} caracteres.` };
  return { ok: true, text };
}

interface DataContext {
  parentData?: Record<string | number, unknown>;
  parentDataProperty?: string | number;
}

type TextValidator = ((rules: TextRules, data: unknown, parentSchema: unknown, context?: DataContext) => boolean) & {
  errors?: { keyword: string; message: string; params: Record<string, unknown> }[];
};

const validateText: TextValidator = (rules, data, _parentSchema, context) => {
  if (typeof data !== "string") return true; // the "type" keyword reports it
  const cleaned = cleanText(data, rules);
  if (!cleaned.ok) {
    validateText.errors = [{ keyword: "text", message: cleaned.problem, params: {} }];
    return false;
  }
  if (context?.parentData && context.parentDataProperty !== undefined) context.parentData[context.parentDataProperty] = cleaned.text;
  return true;
};

/** The validator keyword behind `Text`: checks and rewrites the value in place. */
export const TEXT_KEYWORD = {
  keyword: "text",
  type: "string" as const,
  modifying: true,
  errors: true,
  schemaType: "object" as const,
  validate: validateText as (schema: unknown, data: unknown) => boolean,
};

/** A typed text field: cleaned (see cleanText) by validation, so handlers only see the stored form. */
export function Text(rules: TextRules, options: { message?: string } = {}) {
  return Type.Unsafe<string>({ type: "string", text: rules, ...options });
}
