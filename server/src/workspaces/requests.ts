// Request bodies of the workspace routes: each parser returns typed fields or throws a 400 listing every problem.
import { bodyObject, Problems } from "../http/validate.ts";
import { NAME_MAX, NAME_MIN } from "./names.ts";
import type { WorkspaceChanges } from "./workspaces.ts";

const CREATABLE_KINDS = ["AGENCY", "FREELANCER"] as const;
export type CreatableKind = (typeof CREATABLE_KINDS)[number];

const COLOUR = /^#[0-9a-fA-F]{6}$/;
const DOMAIN = /^(?=.{1,253}$)([a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?\.)+[a-z]{2,63}$/i;
// Raster images only: an SVG could carry script if someone opened the address directly.
const LOGO = /^data:image\/(png|jpeg|webp|gif);base64,[A-Za-z0-9+/=]+$/;
/** About 2 MB of image once base64 is decoded. */
export const LOGO_MAX_CHARS = 2_800_000;

function workspaceName(problems: Problems, fields: Record<string, unknown>): string | undefined {
  const raw = problems.text(fields, "name", { required: true, max: NAME_MAX + 200 });
  if (raw === undefined) return undefined;
  const name = raw.trim().replace(/\s+/g, " ");
  if (name.length < NAME_MIN || name.length > NAME_MAX) {
    problems.add(`O nome precisa ter entre ${NAME_MIN} e ${NAME_MAX} caracteres.`);
    return undefined;
  }
  return name;
}

export function parseCreate(body: unknown): { name: string; kind: CreatableKind } {
  const fields = bodyObject(body);
  const problems = new Problems();
  const name = workspaceName(problems, fields);
  const kind = fields.kind;
  if (!(CREATABLE_KINDS as readonly unknown[]).includes(kind)) problems.add("kind deve ser AGENCY ou FREELANCER.");
  // A gated sign-up's invite; this server has no gated sign-up, so the token is only checked for shape.
  problems.text(fields, "signupInviteToken", { max: 200 });
  problems.throwIfAny();
  return { name: name!, kind: kind as CreatableKind };
}

const EDITABLE = new Set(["name", "themePrimaryColor", "customDomain", "whiteLabelEnabled", "designersSeeOnlyAssignedTasks"]);

function optionalBoolean(problems: Problems, fields: Record<string, unknown>, name: string): boolean | undefined {
  if (!(name in fields)) return undefined;
  const value = fields[name];
  if (typeof value !== "boolean") {
    problems.add(`${name} deve ser verdadeiro ou falso.`);
    return undefined;
  }
  return value;
}

function nullablePattern(problems: Problems, fields: Record<string, unknown>, name: string, max: number, pattern: RegExp) {
  const value = fields[name];
  if (value === null || value === "") return null;
  const text = problems.text(fields, name, { max })?.trim();
  if (text === undefined) return undefined;
  if (!pattern.test(text)) {
    problems.add(`${name} tem um formato inválido.`);
    return undefined;
  }
  return text;
}

/** The changes of a PATCH body; fields outside the workspace's settings are refused. */
export function parseChanges(body: unknown): WorkspaceChanges {
  const fields = bodyObject(body);
  const problems = new Problems();
  for (const name of Object.keys(fields)) {
    if (!EDITABLE.has(name)) problems.add(`O campo ${name} não pode ser alterado.`);
  }
  const changes: WorkspaceChanges = {};
  if ("name" in fields) {
    const name = workspaceName(problems, fields);
    if (name !== undefined) changes.name = name;
  }
  if ("themePrimaryColor" in fields) {
    const colour = nullablePattern(problems, fields, "themePrimaryColor", 7, COLOUR);
    if (colour !== undefined) changes.themePrimaryColor = colour;
  }
  if ("customDomain" in fields) {
    const domain = nullablePattern(problems, fields, "customDomain", 253, DOMAIN);
    if (domain !== undefined) changes.customDomain = domain === null ? null : domain.toLowerCase();
  }
  const whiteLabel = optionalBoolean(problems, fields, "whiteLabelEnabled");
  if (whiteLabel !== undefined) changes.whiteLabelEnabled = whiteLabel;
  const assigned = optionalBoolean(problems, fields, "designersSeeOnlyAssignedTasks");
  if (assigned !== undefined) changes.designersSeeOnlyAssignedTasks = assigned;
  problems.throwIfAny();
  return changes;
}

export function parseLogo(body: unknown): string | null {
  const fields = bodyObject(body);
  if (fields.themeLogoUrl === null) return null;
  const problems = new Problems();
  const logo = problems.text(fields, "themeLogoUrl", { required: true, max: LOGO_MAX_CHARS });
  if (logo !== undefined && !LOGO.test(logo)) problems.add("themeLogoUrl deve ser uma imagem PNG, JPEG, WebP ou GIF em data URL.");
  problems.throwIfAny();
  return logo!;
}

/** The name the user typed to confirm a deletion or a departure. */
export function parseConfirm(body: unknown): string {
  const problems = new Problems();
  const confirm = problems.text(bodyObject(body), "confirm", { required: true, max: NAME_MAX + 200 });
  problems.throwIfAny();
  return confirm!;
}

export function parseMemberChanges(body: unknown): { canConfirmDisputes: boolean } {
  const fields = bodyObject(body);
  const problems = new Problems();
  for (const name of Object.keys(fields)) {
    if (name !== "canConfirmDisputes") problems.add(`O campo ${name} não pode ser alterado.`);
  }
  const allowed = optionalBoolean(problems, fields, "canConfirmDisputes");
  if (allowed === undefined && !("canConfirmDisputes" in fields)) problems.add("canConfirmDisputes é obrigatório.");
  problems.throwIfAny();
  return { canConfirmDisputes: allowed! };
}
