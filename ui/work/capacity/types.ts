/** A service the agency sells, with the base hours it takes to produce. */
export interface CapacityService {
  id: string;
  name: string;
  baseHours: number;
  categoryId: string;
  /** Fixed service: only its hours may change. */
  isSystem?: boolean;
  hidden?: boolean;
}

export interface CapacityCategory {
  id: string;
  name: string;
  /** Fixed category: name locked, cannot be deleted. */
  isSystem?: boolean;
  hidden?: boolean;
  services: CapacityService[];
}

export type StudioStatusLevel = "green" | "yellow" | "red";

export interface StudioStatus {
  status: StudioStatusLevel;
  /** Active tasks. */
  queueCount: number;
  backlogHours: number;
  capacityHoursPerWeek: number;
}

export interface TaxonomyLabel {
  id: string;
  label: string;
}

export interface ServiceChanges {
  name?: string;
  baseHours?: number;
  hidden?: boolean;
}

export interface CategoryChanges {
  name?: string;
  hidden?: boolean;
}
