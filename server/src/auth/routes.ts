import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { lockKey } from "../db/locks.ts";
import { badRequest, HttpError, unauthorized } from "../http/errors.ts";
import { routeLimit, WindowCounter } from "../http/rateLimits.ts";
import { OK } from "../http/schemas.ts";
import { presentUser, UserStore } from "../users/store.ts";
import { LoginBody, ResendBody, VerifyBody } from "./schemas.ts";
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
  closed: () => badRequest("Este código foi substituído por um mais novo. Use o último código enviado."),
  expired: () => badRequest("O código expirou. Peça um novo código."),
  wrong: () => unauthorized("Código incorreto."),
  locked: () => new HttpError(429, "Muitas tentativas erradas. Entre novamente para receber um novo código."),
};

export function routes(app: App, ctx: ServerContext): void {
  const users = new UserStore(ctx.db);
  const sessions = new SessionStore(ctx.db);
  const challenges = new ChallengeStore(ctx.db);
  const attemptsPerAccount = new WindowCounter(ctx.rateLimits.signInPerAccount, ctx.now);

  app.post("/auth/login", { schema: { body: LoginBody }, config: routeLimit(ctx.rateLimits.signIn) }, async (request) => {
    const { email, password, deviceToken } = request.body;
    attemptsPerAccount.hit(email.toLowerCase());

    const user = await users.byEmail(email);
    if (!user) {
      await ctx.passwords.spendCheck(password);
      throw unauthorized("E-mail ou senha incorretos.");
    }
    if (!(await ctx.passwords.verify(password, user.password_hash))) throw unauthorized("E-mail ou senha incorretos.");
    // Hashes made at an older, weaker cost are upgraded now that the password is known.
    if (ctx.passwords.needsRehash(user.password_hash)) await users.setPasswordHash(user.id, await ctx.passwords.hash(password));

    const now = ctx.now();
    if (deviceToken && (await sessions.isRememberedDevice(user.id, deviceToken, now))) {
      return { access_token: await sessions.open(user.id, now), user: presentUser(user) };
    }
    const challenge = await ctx.db.transaction().execute(async (trx) => {
      await lockKey(trx, ctx.dialect, `challenges:${user.id}`);
      const store = new ChallengeStore(trx);
      if ((await store.issuedInLastHour(user.id, now)) >= ctx.rateLimits.challengesPerHour) {
        throw new HttpError(429, "Muitos códigos pedidos para esta conta. Tente novamente em uma hora.");
      }
      return store.create(user.id, now);
    });
    sendCode(ctx, user.email, challenge.id, challenge.code);
    return { challenge: true, challengeId: challenge.id, email: user.email };
  });

  app.post("/auth/login/verify", { schema: { body: VerifyBody }, config: routeLimit(ctx.rateLimits.verify) }, async (request) => {
    const { challengeId, code, rememberDevice } = request.body;
    const label = (request.body.deviceLabel ?? "").slice(0, DEVICE_LABEL_MAX);
    const now = ctx.now();
    const check = await challenges.check(challengeId, code, now);
    if (check.outcome !== "ok") throw CODE_FAILURES[check.outcome]();
    const user = await users.byId(check.userId);
    if (!user) throw unauthorized();

    const answer: { access_token: string; user: ReturnType<typeof presentUser>; deviceToken?: string } = {
      access_token: await sessions.open(user.id, now),
      user: presentUser(user),
    };
    if (rememberDevice === true) answer.deviceToken = await sessions.rememberDevice(user.id, label, now);
    return answer;
  });

  app.post("/auth/login/resend", { schema: { body: ResendBody }, config: routeLimit(ctx.rateLimits.resend) }, async (request) => {
    const { challengeId } = request.body;
    const result = await challenges.resend(challengeId, ctx.now());
    switch (result.outcome) {
      case "ok": {
        const user = await users.byId(result.userId);
        if (user) sendCode(ctx, user.email, challengeId, result.code);
        return OK;
      }
      case "unknown":
        throw CODE_FAILURES.unknown();
      case "used":
        throw CODE_FAILURES.used();
      case "closed":
        throw CODE_FAILURES.closed();
      case "locked":
        throw CODE_FAILURES.locked();
      case "too-many":
        throw new HttpError(429, "Limite de reenvios atingido. Entre novamente.");
    }
  });

  app.post("/auth/logout", async (request) => {
    await sessions.revokeAll(request.caller.userId, ctx.now());
    ctx.onSessionsRevoked(request.caller.userId);
    return OK;
  });
}
