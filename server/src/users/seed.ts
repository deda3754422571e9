import type { Queryable } from "../db/engine.ts";
import type { SeedContext } from "../db/migrate.ts";
import type { Passwords } from "../security/passwords.ts";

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

// Hashing is deliberately slow; a process that seeds several databases (the tests) hashes each demo password once per cost.
const demoHashes = new Map<string, Promise<string>>();
function demoHash(passwords: Passwords, password: string): Promise<string> {
  const key = `${JSON.stringify(passwords.cost)} ${password}`;
  let hash = demoHashes.get(key);
  if (!hash) {
    hash = passwords.hash(password);
    demoHashes.set(key, hash);
  }
  return hash;
}

export async function seed(db: Queryable, { now, passwords }: SeedContext): Promise<void> {
  // Hashed side by side: scrypt runs on the thread pool.
  const hashes = await Promise.all(DEMO_USERS.map(({ password }) => demoHash(passwords, password)));
  await db
    .insertInto("users")
    .values(
      DEMO_USERS.map(({ id, name, email, platformRole }, i) => ({
        id,
        name,
        email,
        password_hash: hashes[i]!,
        platform_role: platformRole,
        created_at: now,
      })),
    )
    .execute();
}
