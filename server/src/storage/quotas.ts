// The storage rules, free of the database so they are tested with tables:
// plans for sale, the workspace's limit and the per-file limits.

export const FREE_GB = 5;
export const MB = 1024 ** 2;
export const GB = 1024 ** 3;
/** The free allowance's per-file limits, as the storage page states them. */
export const FREE_FILE_LIMIT_BYTES = 10 * MB;
export const FREE_PDF_LIMIT_BYTES = 100 * MB;
export const TRASH_DAYS = 30;
export const TRASH_KEEP_MS = TRASH_DAYS * 24 * 3600 * 1000;

export interface Plan {
  gb: number;
  priceCents: number;
}

/** The monthly plans for sale, smallest first. */
export const PLANS: readonly Plan[] = [
  { gb: 50, priceCents: 1990 },
  { gb: 200, priceCents: 4990 },
  { gb: 1000, priceCents: 14990 },
];

export type AssetType = "IMAGE" | "VIDEO" | "AUDIO" | "DOCUMENT" | "FILE";

const DOCUMENT_TYPES = /^(application\/(pdf|msword|rtf|vnd\.(openxmlformats-officedocument|oasis\.opendocument|ms-excel|ms-powerpoint)[\w.+-]*)|text\/[\w.+-]+)$/;

/** The asset's kind, from its content type. */
export function assetType(contentType: string): AssetType {
  const media = contentType.split(";")[0]!.trim().toLowerCase();
  if (media.startsWith("image/")) return "IMAGE";
  if (media.startsWith("video/")) return "VIDEO";
  if (media.startsWith("audio/")) return "AUDIO";
  if (DOCUMENT_TYPES.test(media)) return "DOCUMENT";
  return "FILE";
}

export function isPdf(fileName: string, contentType: string): boolean {
  return contentType.split(";")[0]!.trim().toLowerCase() === "application/pdf" || /\.pdf$/i.test(fileName);
}

export interface QuotaState {
  /** Bytes already counted: stored files, the trash, and uploads that may still arrive. */
  usedBytes: number;
  /** Gigabytes of an active paid plan; 0 without one. */
  paidGb: number;
  /** The workspace's own bucket is active: no volume limit. */
  byoc: boolean;
  /** Uploads are blocked (a suspended subscription). */
  suspended: boolean;
}

export function limitGb(state: Pick<QuotaState, "paidGb">): number {
  return FREE_GB + state.paidGb;
}

const formatMbText = (bytes: number) => `${Math.round((bytes / MB) * 10) / 10} MB`;

/** Why a new file may not be uploaded, in the words the user sees; undefined when it may. */
export function uploadRefusal(state: QuotaState, file: { fileName: string; contentType: string; sizeBytes: number }): string | undefined {
  if (state.suspended) return "Armazenamento suspenso por falta de pagamento: novos uploads estão bloqueados até a regularização.";
  if (state.byoc) return undefined;
  if (state.paidGb === 0) {
    const pdf = isPdf(file.fileName, file.contentType);
    const perFile = pdf ? FREE_PDF_LIMIT_BYTES : FREE_FILE_LIMIT_BYTES;
    if (file.sizeBytes > perFile) {
      return pdf
        ? `O PDF tem ${formatMbText(file.sizeBytes)}: no plano grátis cada PDF pode ter até 100 MB. Assine um plano para enviar arquivos maiores.`
        : `O arquivo tem ${formatMbText(file.sizeBytes)}: no plano grátis cada arquivo pode ter até 10 MB (PDF até 100 MB). Assine um plano para enviar arquivos maiores.`;
    }
  }
  const limitBytes = limitGb(state) * GB;
  if (state.usedBytes + file.sizeBytes > limitBytes) {
    return `Espaço de armazenamento insuficiente: este arquivo ultrapassa o limite de ${limitGb(state)} GB do workspace. Libere espaço ou contrate mais armazenamento (os ativos na lixeira contam até a exclusão definitiva).`;
  }
  return undefined;
}
