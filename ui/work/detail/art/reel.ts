import type { UploadableFile, UploadResult } from "../../../core/storage/upload";

/** Largest reel video accepted for upload. */
export const MAX_REEL_BYTES = 100 * 1024 * 1024;

/** The formats the reel picker offers. */
export const REEL_ACCEPT = "video/mp4,video/quicktime,video/webm";

/** Why a reel video cannot be sent (Portuguese source text), checked before any request; undefined when it may go. */
export function reelRefusal(file: Pick<File, "type" | "size">, workspaceId: string | undefined): string | undefined {
  if (!file.type.startsWith("video/")) return "Envie um arquivo de VÍDEO (mp4/mov).";
  if (file.size > MAX_REEL_BYTES) return "Vídeo acima de 100 MB — comprima antes de enviar.";
  if (!workspaceId) return "Workspace não identificado.";
  return undefined;
}

export type ReelOutcome = { ok: true; url: string } | { ok: false; message: string; translated: boolean };

/** Checks and uploads a reel; an answer without a public address is a failure the person can act on. */
export async function sendReel(
  file: UploadableFile,
  workspaceId: string | undefined,
  upload: (workspaceId: string, file: UploadableFile) => Promise<UploadResult>,
): Promise<ReelOutcome> {
  const refusal = reelRefusal(file, workspaceId);
  if (refusal) return { ok: false, message: refusal, translated: false };
  try {
    const answer = await upload(workspaceId!, file);
    if (!answer.publicUrl) return { ok: false, message: "Bucket sem URL pública configurada — ajuste em Configurações → Armazenamento.", translated: false };
    return { ok: true, url: answer.publicUrl };
  } catch (error) {
    const message = error instanceof Error ? error.message : "";
    return message ? { ok: false, message, translated: true } : { ok: false, message: "Falha ao enviar o vídeo.", translated: false };
  }
}
