import type { Queryable } from "../db/engine.ts";
import type { SeedContext } from "../db/migrate.ts";

// The demo agency's catalogue: what it sells, and the fixed list of platforms.
const AURORA_CATALOGUE = [
  {
    id: "cat-aurora-social",
    name: "Redes Sociais",
    system: false,
    services: [
      ["svc-aurora-feed", "Feed", 4],
      ["svc-aurora-carrossel", "Carrossel", 6],
      ["svc-aurora-story", "Story", 2],
      ["svc-aurora-reels", "Reels", 8],
    ],
  },
  { id: "cat-aurora-print", name: "Impresso", system: false, services: [["svc-aurora-cardapio", "Cardápio", 10]] },
  {
    id: "cat-aurora-platforms",
    name: "Plataformas",
    system: true,
    services: [
      ["svc-aurora-instagram", "Instagram", 1],
      ["svc-aurora-tiktok", "TikTok", 1],
      ["svc-aurora-facebook", "Facebook", 1],
      ["svc-aurora-linkedin", "LinkedIn", 1],
    ],
  },
] as const;

export async function seed(db: Queryable, { now }: SeedContext): Promise<void> {
  await db
    .insertInto("capacity_categories")
    .values(AURORA_CATALOGUE.map((c, position) => ({ id: c.id, workspace_id: "ws-aurora", name: c.name, is_system: c.system ? 1 : 0, hidden: 0, position, created_at: now })))
    .execute();
  await db
    .insertInto("capacity_services")
    .values(
      AURORA_CATALOGUE.flatMap((c) =>
        c.services.map(([id, name, hours], position) => ({
          id,
          workspace_id: "ws-aurora",
          category_id: c.id,
          name,
          base_hours: hours,
          is_system: c.system ? 1 : 0,
          hidden: 0,
          position,
          created_at: now,
        })),
      ),
    )
    .execute();
  await db
    .insertInto("taxonomy_labels")
    .values(["Direção de arte", "Designer gráfico", "Social media"].map((label, i) => ({ id: `tax-aurora-${i + 1}`, workspace_id: "ws-aurora", kind: "function", label, created_at: now })))
    .execute();
}
