import { bodyObject, Problems } from "../http/validate.ts";
import type { ReviewFields } from "./shellStore.ts";

export const COMMENT_MAX = 2000;
export const ROLE_MAX = 60;

/** A review: 1 to 5 whole stars, a trimmed comment of 3 to 2000 characters, a function of at most 60. */
export function parseReview(body: unknown): ReviewFields {
  const fields = bodyObject(body);
  const problems = new Problems();
  const workspaceId = problems.text(fields, "workspaceId", { required: true, max: 200 });
  const stars = fields.stars;
  if (typeof stars !== "number" || !Number.isInteger(stars) || stars < 1 || stars > 5) problems.add("stars deve ser um número inteiro de 1 a 5.");
  const comment = (problems.text(fields, "comment", { required: true, max: COMMENT_MAX }) ?? "").trim();
  if (fields.comment !== undefined && comment.length < 3) problems.add("comment deve ter pelo menos 3 caracteres.");
  const role = (problems.text(fields, "role", { max: ROLE_MAX }) ?? "").trim();
  problems.throwIfAny();
  return { workspaceId: workspaceId!, stars: stars as number, comment, role };
}
