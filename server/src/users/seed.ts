import type { Queryable } from "../db/engine.ts";
import { hashPasswordSync } from "../security/passwords.ts";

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

export async function seed(db: Queryable, now: number): Promise<void> {
  await db
    .insertInto("users")
    .values(
      DEMO_USERS.map(({ id, name, email, password, platformRole }) => ({
        id,
        name,
        email,
        password_hash: demoHash(password),
        platform_role: platformRole,
        created_at: now,
      })),
    )
    .execute();
}
