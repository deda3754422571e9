// Each change a person makes in the detail: the fields handed to the host and the
// line written to the card's local log. Undefined means "nothing changes".
import { formatDate, splitFormats, typeFromCategoryName, isPlatformsCategory, type BoardTask, type CatalogueCategory, type TextLookup } from "../../tasks";

export interface FieldChange {
  fields: Partial<BoardTask>;
  log: string;
}

/** A trimmed, non-empty title that differs from the current one. */
export function titleChange(current: string, draft: string): string | undefined {
  const next = draft.trim();
  return next !== "" && next !== current ? next : undefined;
}

export function clientChange(name: string | undefined, t: TextLookup): FieldChange {
  const chosen = name !== undefined && name !== "" ? name : undefined;
  return { fields: { clients: chosen !== undefined ? [chosen] : [] }, log: t('Cliente definido como "{name}"', { name: chosen ?? "—" }) };
}

function toggled(list: readonly string[], item: string): string[] {
  return list.includes(item) ? list.filter((each) => each !== item) : [...list, item];
}

export function assigneeToggle(assignees: readonly string[], memberId: string, nameOf: (id: string) => string, t: TextLookup): FieldChange {
  const next = toggled(assignees, memberId);
  const names = next.map(nameOf).join(", ");
  return { fields: { assignees: next }, log: t("Responsáveis: {names}", { names: names || t("nenhum") }) };
}

export function urgencyChange(urgent: boolean, t: TextLookup): FieldChange {
  return { fields: { urgent }, log: urgent ? t("Marcada como Urgente") : t("Marcada como Normal") };
}

/** The post date is also the card's display date; an emptied field changes nothing. */
export function postDateChange(date: string, t: TextLookup): FieldChange | undefined {
  if (!date) return undefined;
  return { fields: { postDate: date, date }, log: t("Data de postagem definida para {date}", { date: formatDate(date) }) };
}

export function dueDateChange(date: string, t: TextLookup): FieldChange | undefined {
  if (!date) return undefined;
  return { fields: { dueAt: date }, log: t("Prazo de entrega definido para {date}", { date: formatDate(date) }) };
}

export function postTimeChange(time: string, t: TextLookup): FieldChange {
  return { fields: { postTime: time }, log: time ? t("Horário de postagem: {time}", { time }) : t("Horário de postagem removido") };
}

/** The categories whose formats a card chooses from: visible, and not the platform list. */
export function formatCategories<T extends CatalogueCategory>(categories: readonly T[]): T[] {
  return categories.filter((category) => !category.hidden && !isPlatformsCategory(category.name));
}

/** The type the chosen formats give: that of the first category, in catalogue order, holding any of them. */
export function typeForFormats(chosen: readonly string[], categories: readonly CatalogueCategory[]): string | undefined {
  const wanted = new Set(chosen.map((name) => name.trim()));
  const first = formatCategories(categories).find((category) => (category.services ?? []).some((service) => wanted.has(service.name.trim())));
  return first ? typeFromCategoryName(first.name) : undefined;
}

/** Toggles one format; the type follows the first category that holds a chosen format. */
export function formatToggle(task: Pick<BoardTask, "format" | "type">, format: string, categories: readonly CatalogueCategory[], t: TextLookup): FieldChange {
  const chosen = toggled(splitFormats(task.format), format);
  const fields: Partial<BoardTask> = { format: chosen.join(", ") };
  const type = typeForFormats(chosen, categories);
  if (type !== undefined && type !== task.type) fields.type = type;
  return { fields, log: t("Formatos: {list}", { list: chosen.join(", ") || "—" }) };
}

export function platformToggle(socials: readonly string[] | undefined, platform: string, t: TextLookup): FieldChange {
  const next = toggled(socials ?? [], platform);
  return { fields: { socials: next }, log: t("Redes sociais: {list}", { list: next.join(", ") || "—" }) };
}

export function blockerChange(blockedBy: readonly string[], blocker: Pick<BoardTask, "id" | "title">, add: boolean, t: TextLookup): FieldChange {
  const next = add ? [...blockedBy.filter((id) => id !== blocker.id), blocker.id] : blockedBy.filter((id) => id !== blocker.id);
  return {
    fields: { blockedBy: next },
    log: add ? t('Bloqueio adicionado: "{title}"', { title: blocker.title }) : t('Bloqueio removido: "{title}"', { title: blocker.title }),
  };
}
