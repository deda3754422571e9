import type { FastifyInstance } from "fastify";
import type { ServerContext } from "../context.ts";
import { authenticate } from "../http/authenticate.ts";
import { unauthorized } from "../http/errors.ts";
import { bodyObject, Problems } from "../http/validate.ts";
import { presentUser, UserStore, type ProfileChanges } from "./users.ts";

const EDITABLE = new Set(["name", "avatarUrl", "bio", "areas", "portfolioUrl", "cursorColor"]);
const WEB_ADDRESS = /^https?:\/\/\S+$/i;
const IMAGE_ADDRESS = /^(https?:\/\/\S+|data:image\/(png|jpeg|webp|gif);base64,[A-Za-z0-9+/=]+)$/;
const COLOUR = /^#[0-9a-fA-F]{6}$/;

function nullableText(
  problems: Problems,
  fields: Record<string, unknown>,
  name: string,
  max: number,
  pattern?: RegExp,
): string | null | undefined {
  const value = fields[name];
  if (value === null || value === "") return null;
  const text = problems.text(fields, name, { max });
  if (text !== undefined && pattern && !pattern.test(text)) {
    problems.add(`${name} tem um formato inválido.`);
    return undefined;
  }
  return text;
}

/** The profile changes in a PATCH body; anything but the user's own profile fields is refused. */
export function parseProfileChanges(body: unknown): ProfileChanges {
  const fields = bodyObject(body);
  const problems = new Problems();
  for (const name of Object.keys(fields)) {
    if (!EDITABLE.has(name)) problems.add(`O campo ${name} não pode ser alterado.`);
  }
  const changes: ProfileChanges = {};
  if ("name" in fields) {
    const name = problems.text(fields, "name", { required: true, max: 120 })?.trim();
    if (name === "") problems.add("name é obrigatório.");
    else if (name !== undefined) changes.name = name;
  }
  if ("avatarUrl" in fields) {
    const value = nullableText(problems, fields, "avatarUrl", 700_000, IMAGE_ADDRESS);
    if (value !== undefined) changes.avatarUrl = value;
  }
  if ("bio" in fields) {
    const value = nullableText(problems, fields, "bio", 2000);
    if (value !== undefined) changes.bio = value;
  }
  if ("portfolioUrl" in fields) {
    const value = nullableText(problems, fields, "portfolioUrl", 500, WEB_ADDRESS);
    if (value !== undefined) changes.portfolioUrl = value;
  }
  if ("cursorColor" in fields) {
    const value = nullableText(problems, fields, "cursorColor", 7, COLOUR);
    if (value !== undefined) changes.cursorColor = value;
  }
  if ("areas" in fields) {
    const areas = fields.areas;
    const valid =
      Array.isArray(areas) && areas.length <= 20 && areas.every((a) => typeof a === "string" && a.trim() !== "" && a.length <= 60);
    if (valid) changes.areas = (areas as string[]).map((a) => a.trim());
    else problems.add("areas deve ser uma lista de até 20 textos de até 60 caracteres.");
  }
  problems.throwIfAny();
  return changes;
}

export function registerUserRoutes(app: FastifyInstance, ctx: ServerContext): void {
  const users = new UserStore(ctx.db);

  app.get("/auth/me", async (request) => {
    const caller = authenticate(ctx, request);
    const user = users.byId(caller.userId);
    if (!user) throw unauthorized();
    return presentUser(user);
  });

  app.patch("/auth/me", async (request) => {
    const caller = authenticate(ctx, request);
    const changes = parseProfileChanges(request.body);
    users.updateProfile(caller.userId, changes);
    const user = users.byId(caller.userId);
    if (!user) throw unauthorized();
    return presentUser(user);
  });
}
