import { openEngine, type Engine } from "./engine.ts";
import { dropEverything, migrate, type FamilySchema } from "./migrate.ts";
import type { Passwords } from "../security/passwords.ts";

export interface OpenOptions {
  /** SQLite file path, ":memory:" for a throw-away database, or a "postgres://" address. */
  location: string;
  /** Drop everything and seed again. */
  reset: boolean;
  now: () => number;
  families: readonly FamilySchema[];
  /** How the demo passwords are hashed (the server's own cost). */
  passwords: Passwords;
}

/** Opens the database, brings every family's tables up to date, and seeds a new one with the demo data. */
export async function openDatabase({ location, reset, now, families, passwords }: OpenOptions): Promise<Engine> {
  const engine = openEngine(location);
  try {
    if (reset) await dropEverything(engine);
    await migrate(engine, families, { now: now(), passwords });
  } catch (error) {
    await engine.close();
    throw error;
  }
  return engine;
}
