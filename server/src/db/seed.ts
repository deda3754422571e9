import type { Database } from "better-sqlite3";
import { hashPasswordSync } from "../security/passwords.ts";
import { hashSecret } from "../security/tokens.ts";
import { INVITE_LIFETIME_MS } from "../invites/invites.ts";

/** Demo accounts, also listed in the README so that anyone can sign in at once. */
export const DEMO_USERS = [
  { id: "user-olivia", name: "Olívia Prado", email: "olivia@aurora.test", password: "Aurora#Dono1", platformRole: null },
  { id: "user-diego", name: "Diego Martins", email: "diego@aurora.test", password: "Aurora#Design1", platformRole: null },
  { id: "user-marina", name: "Marina Lopes", email: "marina@aurora.test", password: "Aurora#Membro1", platformRole: null },
  { id: "user-nina", name: "Nina Alves", email: "nina@exemplo.test", password: "Nina#Convite1", platformRole: null },
  { id: "user-carla", name: "Carla Souza", email: "carla@contabil.test", password: "Carla#Contas1", platformRole: "ACCOUNTANT" },
  // No workspace and no invite: they start at the onboarding page.
  { id: "user-rafael", name: "Rafael Costa", email: "rafael@exemplo.test", password: "Rafael#Novo1", platformRole: null },
  { id: "user-bianca", name: "Bianca Reis", email: "bianca@exemplo.test", password: "Bianca#Novo1", platformRole: null },
] as const;

export const DEMO_WORKSPACES = [
  { id: "ws-aurora", name: "Estúdio Aurora", slug: "aurora", kind: "AGENCY" },
  { id: "ws-solar", name: "Marca Solar", slug: "solar", kind: "CLIENT" },
] as const;

const MEMBERSHIPS = [
  { workspaceId: "ws-aurora", userId: "user-olivia", role: "OWNER", functionLabel: "Direção de arte" },
  { workspaceId: "ws-aurora", userId: "user-diego", role: "DESIGNER", functionLabel: "Designer gráfico" },
  { workspaceId: "ws-aurora", userId: "user-marina", role: "MEMBER", functionLabel: "Social media" },
  { workspaceId: "ws-solar", userId: "user-olivia", role: "OWNER", functionLabel: null },
] as const;

/** An open invite to the demo agency, for trying the invite banner (the link lasts 7 days from the seed). */
export const DEMO_INVITE_TOKEN = "convite-demo-aurora";

// Hashing is deliberately slow; a process that seeds several databases (the tests) hashes each demo password once.
const demoHashes = new Map<string, string>();
function demoHash(password: string): string {
  let hash = demoHashes.get(password);
  if (!hash) {
    hash = hashPasswordSync(password);
    demoHashes.set(password, hash);
  }
  return hash;
}

/** Fills an empty database with the demo data; the same rows every time (only hashes' salts differ). */
export function seedDemoData(db: Database, now: number): void {
  const insertUser = db.prepare(
    `INSERT INTO users (id, email, name, password_hash, platform_role, features_json, areas_json, created_at)
     VALUES (@id, @email, @name, @passwordHash, @platformRole, '{}', '[]', @now)`,
  );
  const insertWorkspace = db.prepare(
    "INSERT INTO workspaces (id, name, slug, kind, created_at) VALUES (@id, @name, @slug, @kind, @now)",
  );
  const insertMembership = db.prepare(
    `INSERT INTO memberships (workspace_id, user_id, role, function_label, created_at)
     VALUES (@workspaceId, @userId, @role, @functionLabel, @now)`,
  );
  const insertInvite = db.prepare(
    `INSERT INTO invites (token_hash, workspace_id, role, email, functions_json, created_at, expires_at)
     VALUES (?, 'ws-aurora', 'DESIGNER', NULL, ?, ?, ?)`,
  );
  const insertSetting = db.prepare("INSERT INTO settings (key, value) VALUES (?, ?)");

  db.transaction(() => {
    for (const { password, ...user } of DEMO_USERS) {
      insertUser.run({ ...user, passwordHash: demoHash(password), now });
    }
    for (const workspace of DEMO_WORKSPACES) insertWorkspace.run({ ...workspace, now });
    for (const membership of MEMBERSHIPS) insertMembership.run({ ...membership, now });
    insertInvite.run(hashSecret(DEMO_INVITE_TOKEN), JSON.stringify(["Designer gráfico", "Ilustração"]), now, now + INVITE_LIFETIME_MS);
    insertSetting.run("signup_gated", "1");
  })();
}
