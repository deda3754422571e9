import { describe, expect, it, vi } from "vitest";
import type { UploadableFile } from "../../../core/storage/upload";
import { MAX_REEL_BYTES, sendReel } from "./reel";

const MB = 1024 * 1024;
const file = (type: string, size: number): UploadableFile => ({ name: "reel.mp4", type, size }) as UploadableFile;

describe("sending a reel video", () => {
  it.each([
    ["a picture", file("image/png", MB), "ws1", "Envie um arquivo de VÍDEO (mp4/mov)."],
    ["a 101 MB video", file("video/mp4", 101 * MB), "ws1", "Vídeo acima de 100 MB — comprima antes de enviar."],
    ["no workspace", file("video/quicktime", MB), "", "Workspace não identificado."],
  ])("%s is refused before any request", async (_case, reel, workspaceId, message) => {
    const upload = vi.fn();
    expect(await sendReel(reel, workspaceId, upload)).toEqual({ ok: false, message, translated: false });
    expect(upload).not.toHaveBeenCalled();
  });

  it.each([
    ["the public address", async () => ({ publicUrl: "https://cdn.test/r.mp4", key: "k" }), { ok: true, url: "https://cdn.test/r.mp4" }],
    ["no public address", async () => ({ publicUrl: "", key: "k" }), { ok: false, message: "Bucket sem URL pública configurada — ajuste em Configurações → Armazenamento.", translated: false }],
    ["the bucket's refusal", async () => Promise.reject(new Error("Upload rejeitado")), { ok: false, message: "Upload rejeitado", translated: true }],
    ["a failure without text", async () => Promise.reject(new Error("")), { ok: false, message: "Falha ao enviar o vídeo.", translated: false }],
  ])("a 100 MB video is sent; the answer gives %s", async (_case, upload, outcome) => {
    expect(await sendReel(file("video/mp4", MAX_REEL_BYTES), "ws1", upload)).toEqual(outcome);
  });
});
