import { translate } from "../../core/i18n/translate";
import type { ProviderType, StorageAsset, StorageOverview, SubscriptionStatus } from "./api";

// The storage page's rules, free of React so they are tested with tables.

export const DEFAULT_FREE_GB = 5;
export const NEAR_LIMIT_PCT = 90;

/** Megabytes as "12.5 MB", or from 1024 MB on as gigabytes with one decimal ("1.5 GB"). */
export function formatSizeMb(mb: number): string {
  const value = Number.isFinite(mb) ? mb : 0;
  if (value >= 1024) return `${(value / 1024).toFixed(1)} GB`;
  return `${Math.round(value * 100) / 100} MB`;
}

/** A plan's size: "50 GB", or from 1000 GB on "1 TB" (÷ 1000). */
export function formatPlanGb(gb: number): string {
  return gb >= 1000 ? `${gb / 1000} TB` : `${gb} GB`;
}

const BARE_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

/** A date as day/month/year; "—" when absent or invalid. A bare year-month-day is a local date, not UTC midnight. */
export function formatDate(value: string | null | undefined): string {
  if (!value) return "—";
  const bare = BARE_DATE.exec(value);
  const date = bare ? new Date(Number(bare[1]), Number(bare[2]) - 1, Number(bare[3])) : new Date(value);
  if (Number.isNaN(date.getTime())) return "—";
  const two = (n: number) => String(n).padStart(2, "0");
  return `${two(date.getDate())}/${two(date.getMonth() + 1)}/${date.getFullYear()}`;
}

const BRL = new Intl.NumberFormat("pt-BR", { style: "currency", currency: "BRL" });

/** Cents as Brazilian reais ("R$ 19,90"). */
export function formatMoney(cents: number): string {
  return BRL.format((Number.isFinite(cents) ? cents : 0) / 100);
}

/** "NATIVE" or "BYOC": the config's value wins over the usage's; "NATIVE" when both are absent. */
export function providerOf(overview: StorageOverview): ProviderType {
  return overview.config?.providerType ?? overview.usage.providerType ?? "NATIVE";
}

/** True when the agency's own bucket holds its files. */
export function isByoc(overview: StorageOverview): boolean {
  return providerOf(overview) === "BYOC" || overview.config?.byocActive === true;
}

/** The percentage shown: rounded and kept within 0–100. */
export function usagePercent(pct: number): number {
  return Number.isFinite(pct) ? Math.min(100, Math.max(0, Math.round(pct))) : 0;
}

export function isNearLimit(pct: number): boolean {
  return usagePercent(pct) >= NEAR_LIMIT_PCT;
}

/** Rows whose file name or task id contains the search, ignoring case. */
export function searchAssets(assets: readonly StorageAsset[], search: string): StorageAsset[] {
  const wanted = search.trim().toLowerCase();
  if (!wanted) return [...assets];
  return assets.filter((a) => a.fileName.toLowerCase().includes(wanted) || (a.taskId ?? "").toLowerCase().includes(wanted));
}

export type SizeOrder = "desc" | "asc";

export function sortBySize(assets: readonly StorageAsset[], order: SizeOrder): StorageAsset[] {
  const sign = order === "desc" ? -1 : 1;
  return [...assets].sort((a, b) => sign * ((a.sizeMb ?? 0) - (b.sizeMb ?? 0)));
}

/** The ids "Selecionar todos" may select: the visible rows that are not protected. */
export function selectableIds(visible: readonly StorageAsset[]): string[] {
  return visible.filter((a) => !a.protected).map((a) => a.id);
}

/**
 * "Selecionar todos": selects every visible unprotected row, or clears them
 * when all are selected already. Protected rows are never selected.
 */
export function toggleAll(selected: ReadonlySet<string>, visible: readonly StorageAsset[]): Set<string> {
  const ids = selectableIds(visible);
  const next = new Set(selected);
  const allOn = ids.length > 0 && ids.every((id) => next.has(id));
  for (const id of ids) {
    if (allOn) next.delete(id);
    else next.add(id);
  }
  return next;
}

/** Toggles one row; a protected row stays unselected. */
export function toggleOne(selected: ReadonlySet<string>, asset: StorageAsset): Set<string> {
  const next = new Set(selected);
  if (asset.protected) next.delete(asset.id);
  else if (next.has(asset.id)) next.delete(asset.id);
  else next.add(asset.id);
  return next;
}

/** The selected ids still present and unprotected (a reload may have moved or protected some). */
export function selectedAmong(selected: ReadonlySet<string>, assets: readonly StorageAsset[]): string[] {
  return assets.filter((a) => !a.protected && selected.has(a.id)).map((a) => a.id);
}

const IMAGE_NAME = /\.(png|jpe?g|gif|webp|svg|bmp|avif|ico)$/i;

export function isImageAsset(asset: Pick<StorageAsset, "type" | "fileName">): boolean {
  return asset.type === "IMAGE" || IMAGE_NAME.test(asset.fileName);
}

export function movedToTrashText(count: number): string {
  return count === 1 ? translate("{count} ativo movido para a lixeira", { count }) : translate("{count} ativos movidos para a lixeira", { count });
}

export function trashCountText(count: number): string {
  return count === 1 ? translate("{count} ativo na lixeira", { count }) : translate("{count} ativos na lixeira", { count });
}

/** Label and explanation of a subscription status. */
export function subscriptionStatusText(status: SubscriptionStatus): { label: string; explanation: string } {
  switch (status) {
    case "PENDING":
      return {
        label: translate("Aguardando pagamento"),
        explanation: translate("Conclua o pagamento no link do cartão. O espaço é liberado assim que o pagamento for confirmado."),
      };
    case "ACTIVE":
      return { label: translate("Assinatura ativa"), explanation: translate("Cobrança mensal automática no cartão.") };
    case "OVERDUE":
      return {
        label: translate("Pagamento em atraso"),
        explanation: translate("Há uma fatura em aberto. Você tem 1 mês de prazo para regularizar antes de qualquer suspensão."),
      };
    case "SUSPENDED":
      return {
        label: translate("Armazenamento suspenso"),
        explanation: translate("Acesso aos arquivos e novos uploads bloqueados por falta de pagamento. Nada foi apagado — regularize para reativar."),
      };
    case "CANCELED":
      return {
        label: translate("Assinatura cancelada"),
        explanation: translate("A assinatura foi cancelada. Contrate novamente para reativar o espaço extra."),
      };
    default:
      return { label: String(status), explanation: "" };
  }
}

/** The payment page to load, only when it is a web address. */
export function checkoutAddress(url: string | null | undefined): string | undefined {
  try {
    const parsed = new URL(url ?? "");
    return parsed.protocol === "https:" || parsed.protocol === "http:" ? parsed.href : undefined;
  } catch {
    return undefined;
  }
}
