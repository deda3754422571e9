import rateLimit from "@fastify/rate-limit";
import type { App } from "./app.ts";
import { HttpError } from "./errors.ts";

/** At most `max` requests per `windowMs`. */
export interface Limit {
  max: number;
  windowMs: number;
}

/** The abuse limits; every one is a setting, so tests can set them low and end-to-end suites high. */
export interface RateLimits {
  /** Password step, per address. */
  signIn: Limit;
  /** Password step, per account (by e-mail, known or not, so the answer reveals nothing). */
  signInPerAccount: Limit;
  /** Code checks, per address. */
  verify: Limit;
  /** Code resends, per address. */
  resend: Limit;
  /** Invite look-ups before sign-in, per address. */
  inviteLookup: Limit;
  /** Workspace name checks, per address. */
  nameCheck: Limit;
  /** Access requests by workspace address, per address. */
  accessRequest: Limit;
  /** E-mail codes issued per account per hour: with five tries each, the most codes anyone can guess. */
  challengesPerHour: number;
  /** How long after a denial the same person may ask a workspace again. */
  accessRequestCooldownMs: number;
}

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;

export const DEFAULT_RATE_LIMITS: RateLimits = {
  signIn: { max: 20, windowMs: 10 * MINUTE },
  signInPerAccount: { max: 10, windowMs: 10 * MINUTE },
  verify: { max: 30, windowMs: 10 * MINUTE },
  resend: { max: 10, windowMs: 10 * MINUTE },
  inviteLookup: { max: 30, windowMs: MINUTE },
  nameCheck: { max: 60, windowMs: MINUTE },
  accessRequest: { max: 10, windowMs: HOUR },
  challengesPerHour: 5,
  accessRequestCooldownMs: 24 * HOUR,
};

// With test controls on, the end-to-end suites sign in many times from one
// address; the limits stay on (so the code paths run) but far out of reach.
const GENEROUS: Limit = { max: 100_000, windowMs: MINUTE };
export const TEST_RATE_LIMITS: RateLimits = {
  signIn: GENEROUS,
  signInPerAccount: GENEROUS,
  verify: GENEROUS,
  resend: GENEROUS,
  inviteLookup: GENEROUS,
  nameCheck: GENEROUS,
  accessRequest: GENEROUS,
  challengesPerHour: 100_000,
  accessRequestCooldownMs: 24 * HOUR,
};

export function tooMany(retryAfterMs: number): HttpError {
  const minutes = Math.max(1, Math.ceil(retryAfterMs / MINUTE));
  return new HttpError(429, `Muitas tentativas. Aguarde ${minutes} ${minutes === 1 ? "minuto" : "minutos"} e tente novamente.`);
}

/** A route's per-address limit, as route config: `{ config: routeLimit(ctx.rateLimits.signIn) }`. */
export function routeLimit(limit: Limit) {
  return { rateLimit: { max: limit.max, timeWindow: limit.windowMs } };
}

/** The per-address limiter; only routes that name a limit (routeLimit) are limited. */
export async function installRateLimits(app: App): Promise<void> {
  await app.register(rateLimit, {
    global: false,
    errorResponseBuilder: (_request, context) => tooMany(context.ttl),
  });
}

/**
 * Fixed-window counters in memory, for limits keyed by something other than the
 * address (an account). Per process: behind several processes each counts alone.
 */
export class WindowCounter {
  private readonly windows = new Map<string, { start: number; count: number }>();

  constructor(
    private readonly limit: Limit,
    private readonly now: () => number,
  ) {}

  /** Counts one attempt for the key; throws 429 once the key is over its limit. */
  hit(key: string): void {
    const now = this.now();
    if (this.windows.size > 10_000) this.sweep(now);
    let window = this.windows.get(key);
    if (!window || now - window.start >= this.limit.windowMs) {
      window = { start: now, count: 0 };
      this.windows.set(key, window);
    }
    window.count++;
    if (window.count > this.limit.max) throw tooMany(window.start + this.limit.windowMs - now);
  }

  private sweep(now: number): void {
    for (const [key, window] of this.windows) if (now - window.start >= this.limit.windowMs) this.windows.delete(key);
  }
}
