import type { FastifyInstance } from "fastify";
import type { ServerContext } from "../context.ts";
import { authenticate } from "../http/authenticate.ts";
import { badRequest, HttpError, unauthorized } from "../http/errors.ts";
import { bodyObject, Problems } from "../http/validate.ts";
import { spendPasswordCheck, verifyPassword } from "../security/passwords.ts";
import { presentUser, UserStore } from "../users/users.ts";
import { ChallengeStore, type CodeCheck } from "./challenges.ts";
import { SessionStore } from "./sessions.ts";

const DEVICE_LABEL_MAX = 120;

function sendCode(ctx: ServerContext, to: string, challengeId: string, code: string): void {
  // No mail leaves this server: the code goes to the console (and the test outbox when enabled).
  ctx.log(`código de acesso para ${to}: ${code}`);
  ctx.outbox?.push({ to, challengeId, code, at: ctx.now() });
}

const CODE_FAILURES: Record<Exclude<CodeCheck["outcome"], "ok">, () => HttpError> = {
  unknown: () => badRequest("Código inválido ou expirado. Entre novamente."),
  used: () => badRequest("Este código já foi usado. Entre novamente."),
  expired: () => badRequest("O código expirou. Peça um novo código."),
  wrong: () => unauthorized("Código incorreto."),
  locked: () => new HttpError(429, "Muitas tentativas erradas. Entre novamente para receber um novo código."),
};

export function registerAuthRoutes(app: FastifyInstance, ctx: ServerContext): void {
  const users = new UserStore(ctx.db);
  const sessions = new SessionStore(ctx.db);
  const challenges = new ChallengeStore(ctx.db);

  app.post("/auth/login", async (request) => {
    const fields = bodyObject(request.body);
    const problems = new Problems();
    const email = problems.text(fields, "email", { required: true, max: 320 })?.trim();
    const password = problems.text(fields, "password", { required: true, max: 1024 });
    const deviceToken = problems.text(fields, "deviceToken", { max: 200 });
    if (!email || !password) throw badRequest("Informe e-mail e senha.");
    problems.throwIfAny();

    const user = users.byEmail(email);
    if (!user) {
      await spendPasswordCheck(password);
      throw unauthorized("E-mail ou senha incorretos.");
    }
    if (!(await verifyPassword(password, user.password_hash))) throw unauthorized("E-mail ou senha incorretos.");

    const now = ctx.now();
    if (deviceToken && sessions.isRememberedDevice(user.id, deviceToken, now)) {
      return { access_token: sessions.open(user.id, now), user: presentUser(user) };
    }
    const challenge = challenges.create(user.id, now);
    sendCode(ctx, user.email, challenge.id, challenge.code);
    return { challenge: true, challengeId: challenge.id, email: user.email };
  });

  app.post("/auth/login/verify", async (request) => {
    const fields = bodyObject(request.body);
    const problems = new Problems();
    const challengeId = problems.text(fields, "challengeId", { required: true, max: 100 });
    const code = problems.text(fields, "code", { required: true, max: 12 });
    const label = typeof fields.deviceLabel === "string" ? fields.deviceLabel.slice(0, DEVICE_LABEL_MAX) : "";
    if (fields.rememberDevice !== undefined && typeof fields.rememberDevice !== "boolean") {
      problems.add("rememberDevice deve ser verdadeiro ou falso.");
    }
    problems.throwIfAny();

    const now = ctx.now();
    const check = challenges.check(challengeId!, code!, now);
    if (check.outcome !== "ok") throw CODE_FAILURES[check.outcome]();
    const user = users.byId(check.userId);
    if (!user) throw unauthorized();

    const answer: { access_token: string; user: ReturnType<typeof presentUser>; deviceToken?: string } = {
      access_token: sessions.open(user.id, now),
      user: presentUser(user),
    };
    if (fields.rememberDevice === true) answer.deviceToken = sessions.rememberDevice(user.id, label, now);
    return answer;
  });

  app.post("/auth/login/resend", async (request) => {
    const fields = bodyObject(request.body);
    const problems = new Problems();
    const challengeId = problems.text(fields, "challengeId", { required: true, max: 100 });
    problems.throwIfAny();

    const result = challenges.resend(challengeId!, ctx.now());
    switch (result.outcome) {
      case "ok": {
        const user = users.byId(result.userId);
        if (user) sendCode(ctx, user.email, challengeId!, result.code);
        return { ok: true };
      }
      case "unknown":
        throw CODE_FAILURES.unknown();
      case "used":
        throw CODE_FAILURES.used();
      case "locked":
        throw CODE_FAILURES.locked();
      case "too-many":
        throw new HttpError(429, "Limite de reenvios atingido. Entre novamente.");
    }
  });

  app.post("/auth/logout", async (request) => {
    const caller = authenticate(ctx, request);
    sessions.revokeAll(caller.userId, ctx.now());
    ctx.onSessionsRevoked(caller.userId);
    return { ok: true };
  });
}
