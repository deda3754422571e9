import type { CapacityCategory, CapacityService, ServiceChanges, StudioStatusLevel } from "./types";

/** Label and hint of each studio status (Portuguese sources for `translate`). */
export const STUDIO_STATUS: Readonly<Record<StudioStatusLevel, { label: string; hint: string; dot: string }>> = {
  green: { label: "Fluido", hint: "Fila confortavel — entregas dentro do tempo-base.", dot: "#16a34a" },
  yellow: { label: "Moderado", hint: "Fila apertada — alguns prazos podem alongar.", dot: "#d97706" },
  red: { label: "Sobrecarga", hint: "Estudio no limite — prazos esticam ou ha equipe ausente.", dot: "#dc2626" },
};

/** A status the server sent that we do not know reads as the calm one rather than breaking the block. */
export function studioStatusInfo(level: string) {
  return STUDIO_STATUS[level as StudioStatusLevel] ?? STUDIO_STATUS.green;
}

/** Whole hours ≥ 1 typed by the user, else undefined ("0", "1.5", "abc" are refused). */
export function parseBaseHours(text: string | number): number | undefined {
  const trimmed = String(text).trim();
  if (!/^\d+$/.test(trimmed)) return undefined;
  const hours = Number(trimmed);
  return Number.isSafeInteger(hours) && hours >= 1 ? hours : undefined;
}

/** The confirmation before a category (and its services) goes. */
export function deleteCategoryQuestion(serviceCount: number): { text: string; params?: { n: number } } {
  return serviceCount > 0 ? { text: "Excluir categoria e {n} servico(s)?", params: { n: serviceCount } } : { text: "Excluir categoria?" };
}

// ---- The local copy, changed first and put back when the server refuses ----

export function appendCategory(list: readonly CapacityCategory[], category: CapacityCategory): CapacityCategory[] {
  return [...list, { ...category, services: category.services ?? [] }];
}

export function patchCategory(list: readonly CapacityCategory[], id: string, changes: Partial<Pick<CapacityCategory, "name" | "hidden">>): CapacityCategory[] {
  return list.map((category) => (category.id === id ? { ...category, ...changes } : category));
}

export function dropCategory(list: readonly CapacityCategory[], id: string): CapacityCategory[] {
  return list.filter((category) => category.id !== id);
}

export function appendService(list: readonly CapacityCategory[], service: CapacityService): CapacityCategory[] {
  return list.map((category) => (category.id === service.categoryId ? { ...category, services: [...category.services, service] } : category));
}

export function patchService(list: readonly CapacityCategory[], id: string, changes: ServiceChanges): CapacityCategory[] {
  return list.map((category) =>
    category.services.some((service) => service.id === id)
      ? { ...category, services: category.services.map((service) => (service.id === id ? { ...service, ...changes } : service)) }
      : category,
  );
}

export function dropService(list: readonly CapacityCategory[], id: string): CapacityCategory[] {
  return list.map((category) =>
    category.services.some((service) => service.id === id) ? { ...category, services: category.services.filter((service) => service.id !== id) } : category,
  );
}

/**
 * What an edit of a service sends: only the fields that changed. An empty name
 * (or any name of a fixed service) and hours below 1 are refused, so the old
 * values stay. Undefined when nothing is left to send.
 */
export function serviceEdit(service: Pick<CapacityService, "name" | "baseHours" | "isSystem">, typedName: string, typedHours: string | number): ServiceChanges | undefined {
  const changes: ServiceChanges = {};
  const name = typedName.trim();
  if (!service.isSystem && name !== "" && name !== service.name) changes.name = name;
  const hours = parseBaseHours(typedHours);
  if (hours !== undefined && hours !== service.baseHours) changes.baseHours = hours;
  return Object.keys(changes).length > 0 ? changes : undefined;
}
