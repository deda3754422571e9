/**
 * Destructive actions on a workspace are confirmed by typing its name. Blanks
 * around the typed text are forgiven; everything else must match exactly — letter
 * case, accents and the blanks between words.
 */
export function typedNameMatches(typed: string, name: string): boolean {
  return typed.trim() === name;
}
