// Page covers: the gradient gallery and the checks on an uploaded picture.

export const COVER_GALLERY = [
  { id: "aurora", label: "Aurora", css: "linear-gradient(to right, #6366f1, #a855f7, #ec4899)" },
  { id: "oceano", label: "Oceano", css: "linear-gradient(to right, #0ea5e9, #2563eb, #1e3a8a)" },
  { id: "por-do-sol", label: "Pôr do sol", css: "linear-gradient(to right, #f97316, #ef4444, #db2777)" },
  { id: "floresta", label: "Floresta", css: "linear-gradient(to right, #15803d, #16a34a, #65a30d)" },
  { id: "lavanda", label: "Lavanda", css: "linear-gradient(to right, #c4b5fd, #a78bfa, #f0abfc)" },
  { id: "brasa", label: "Brasa", css: "linear-gradient(to right, #7f1d1d, #dc2626, #f59e0b)" },
  { id: "grafite", label: "Grafite", css: "linear-gradient(to right, #171717, #404040, #737373)" },
  { id: "menta", label: "Menta", css: "linear-gradient(to right, #5eead4, #34d399, #a7f3d0)" },
] as const;

/** The gradient of a gallery id; an unknown id draws the first one. */
export function galleryGradient(id: string): string {
  return (COVER_GALLERY.find((g) => g.id === id) ?? COVER_GALLERY[0]).css;
}

/** A random gallery id (what "Adicionar capa" starts with). */
export function randomGalleryId(random: () => number = Math.random): string {
  const index = Math.min(COVER_GALLERY.length - 1, Math.floor(random() * COVER_GALLERY.length));
  return COVER_GALLERY[index]!.id;
}

/** Largest uploaded cover, in bytes (3 MiB). */
export const COVER_MAX_BYTES = 3_145_728;

/** Why an uploaded cover file is refused (the Portuguese message), or null when it is accepted. */
export function coverFileProblem(file: { type: string; size: number }): string | null {
  if (!file.type.startsWith("image/")) return "Selecione um arquivo de imagem.";
  if (file.size > COVER_MAX_BYTES) return "Imagem muito grande (máx. 3 MB). Use uma imagem menor ou um link.";
  return null;
}

/** Clamps an image cover's vertical position to 0-100 (default 50). */
export function coverPosition(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) ? Math.min(100, Math.max(0, value)) : 50;
}
