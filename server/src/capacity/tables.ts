/** A category of the service catalogue ("Redes Sociais", "Plataformas"…). */
export interface CapacityCategoryTable {
  id: string;
  workspace_id: string;
  name: string;
  /** 1: fixed (name locked, never deleted). */
  is_system: number;
  hidden: number;
  position: number;
  created_at: number;
}

/** A service the agency sells, with the whole hours it takes. */
export interface CapacityServiceTable {
  id: string;
  workspace_id: string;
  category_id: string;
  name: string;
  base_hours: number;
  is_system: number;
  hidden: number;
  position: number;
  created_at: number;
}

/** A named label of a kind ("function" for the members page). */
export interface TaxonomyLabelTable {
  id: string;
  workspace_id: string;
  kind: string;
  label: string;
  created_at: number;
}

declare module "../db/tables.ts" {
  interface Tables {
    capacity_categories: CapacityCategoryTable;
    capacity_services: CapacityServiceTable;
    taxonomy_labels: TaxonomyLabelTable;
  }
}
