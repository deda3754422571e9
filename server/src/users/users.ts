import type { Database } from "better-sqlite3";

interface UserRow {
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

const COLUMNS = "id, email, name, password_hash, avatar_url, platform_role, features_json, bio, areas_json, portfolio_url, cursor_color";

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
  constructor(private readonly db: Database) {}

  byEmail(email: string): UserRow | undefined {
    return this.db.prepare(`SELECT ${COLUMNS} FROM users WHERE email = ?`).get(email) as UserRow | undefined;
  }

  byId(id: string): UserRow | undefined {
    return this.db.prepare(`SELECT ${COLUMNS} FROM users WHERE id = ?`).get(id) as UserRow | undefined;
  }

  /** Applies only the given profile fields; the statement is fixed, absent fields keep their value. */
  updateProfile(id: string, changes: ProfileChanges): void {
    const has = (field: keyof ProfileChanges) => (field in changes ? 1 : 0);
    this.db
      .prepare(
        `UPDATE users SET
           name = CASE WHEN @setName THEN @name ELSE name END,
           avatar_url = CASE WHEN @setAvatar THEN @avatarUrl ELSE avatar_url END,
           bio = CASE WHEN @setBio THEN @bio ELSE bio END,
           areas_json = CASE WHEN @setAreas THEN @areas ELSE areas_json END,
           portfolio_url = CASE WHEN @setPortfolio THEN @portfolioUrl ELSE portfolio_url END,
           cursor_color = CASE WHEN @setCursor THEN @cursorColor ELSE cursor_color END
         WHERE id = @id`,
      )
      .run({
        id,
        setName: has("name"),
        name: changes.name ?? null,
        setAvatar: has("avatarUrl"),
        avatarUrl: changes.avatarUrl ?? null,
        setBio: has("bio"),
        bio: changes.bio ?? null,
        setAreas: has("areas"),
        areas: JSON.stringify(changes.areas ?? []),
        setPortfolio: has("portfolioUrl"),
        portfolioUrl: changes.portfolioUrl ?? null,
        setCursor: has("cursorColor"),
        cursorColor: changes.cursorColor ?? null,
      });
  }
}
