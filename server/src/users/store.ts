import type { Updateable } from "kysely";
import type { Queryable } from "../db/engine.ts";
import type { UserTable } from "./tables.ts";

export interface UserRow {
  id: string;
  email: string;
  name: string;
  password_hash: string;
  avatar_url: string | null;
  platform_role: string | null;
  features_json: string;
  bio: string | null;
  areas_json: string;
  portfolio_url: string | null;
  cursor_color: string | null;
}

/** The user as clients see it. */
export interface UserRecord {
  id: string;
  name: string;
  email: string;
  avatarUrl: string | null;
  platformRole: string | null;
  features: Record<string, unknown>;
  bio: string | null;
  areas: string[];
  portfolioUrl: string | null;
  cursorColor: string | null;
}

/** Fields a user may change on their own profile. */
export interface ProfileChanges {
  name?: string;
  avatarUrl?: string | null;
  bio?: string | null;
  areas?: string[];
  portfolioUrl?: string | null;
  cursorColor?: string | null;
}

const COLUMNS = [
  "id",
  "email",
  "name",
  "password_hash",
  "avatar_url",
  "platform_role",
  "features_json",
  "bio",
  "areas_json",
  "portfolio_url",
  "cursor_color",
] as const;

function parseJson<T>(text: string, fallback: T): T {
  try {
    return JSON.parse(text) as T;
  } catch {
    return fallback;
  }
}

export function presentUser(row: UserRow): UserRecord {
  return {
    id: row.id,
    name: row.name,
    email: row.email,
    avatarUrl: row.avatar_url,
    platformRole: row.platform_role,
    features: parseJson(row.features_json, {}),
    bio: row.bio,
    areas: parseJson(row.areas_json, []),
    portfolioUrl: row.portfolio_url,
    cursorColor: row.cursor_color,
  };
}

export class UserStore {
  constructor(private readonly db: Queryable) {}

  /** The account of an e-mail address, whatever its letter case. */
  async byEmail(email: string): Promise<UserRow | undefined> {
    return this.db
      .selectFrom("users")
      .select(COLUMNS)
      .where((eb) => eb(eb.fn("lower", ["email"]), "=", email.toLowerCase()))
      .executeTakeFirst();
  }

  async byId(id: string): Promise<UserRow | undefined> {
    return this.db.selectFrom("users").select(COLUMNS).where("id", "=", id).executeTakeFirst();
  }

  /** Applies only the given profile fields; absent fields keep their value. */
  async updateProfile(id: string, changes: ProfileChanges): Promise<void> {
    const set: Updateable<UserTable> = {};
    if ("name" in changes) set.name = changes.name!;
    if ("avatarUrl" in changes) set.avatar_url = changes.avatarUrl ?? null;
    if ("bio" in changes) set.bio = changes.bio ?? null;
    if ("areas" in changes) set.areas_json = JSON.stringify(changes.areas ?? []);
    if ("portfolioUrl" in changes) set.portfolio_url = changes.portfolioUrl ?? null;
    if ("cursorColor" in changes) set.cursor_color = changes.cursorColor ?? null;
    if (Object.keys(set).length === 0) return;
    await this.db.updateTable("users").set(set).where("id", "=", id).execute();
  }

  async setPasswordHash(id: string, hash: string): Promise<void> {
    await this.db.updateTable("users").set({ password_hash: hash }).where("id", "=", id).execute();
  }
}
