import type { FastifyRequest } from "fastify";
import type { ServerContext } from "../context.ts";
import { SessionStore } from "../auth/sessions.ts";
import { UserStore } from "../users/users.ts";
import { unauthorized } from "./errors.ts";

export interface Caller {
  userId: string;
  token: string;
}

/** The bearer token of the request, if it carries one. */
export function bearerToken(request: FastifyRequest): string | undefined {
  const header = request.headers.authorization;
  if (typeof header !== "string") return undefined;
  const match = /^Bearer\s+(\S+)$/i.exec(header.trim());
  return match?.[1];
}

/** The signed-in caller, or a 401 for a missing, unknown, expired or revoked token. */
export function authenticate(ctx: ServerContext, request: FastifyRequest): Caller {
  const token = bearerToken(request);
  if (!token) throw unauthorized("Faça login para continuar.");
  const userId = new SessionStore(ctx.db).userOf(token, ctx.now());
  if (!userId || !new UserStore(ctx.db).byId(userId)) throw unauthorized();
  return { userId, token };
}
