import { useState } from "react";
import { safeFileUrl } from "../../document";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import type { PageCover } from "../types";
import { COVER_GALLERY, coverFileProblem } from "./cover";

type Tab = "gallery" | "upload" | "link";

/** Reads a picture file as an inline data address. */
function readAsDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => (typeof reader.result === "string" ? resolve(reader.result) : reject(new Error("unreadable")));
    reader.onerror = () => reject(reader.error ?? new Error("unreadable"));
    reader.readAsDataURL(file);
  });
}

/** The cover picker: gallery gradients, an uploaded picture (inline, at most 3 MB) or a picture address. */
export function CoverPicker({ onPick, onRemove, onClose }: { onPick: (cover: PageCover) => void; onRemove: () => void; onClose: () => void }) {
  const t = useTranslate();
  const [tab, setTab] = useState<Tab>("gallery");
  const [link, setLink] = useState("");
  const [error, setError] = useState<string | undefined>();

  const upload = async (file: File | undefined) => {
    if (!file) return;
    const problem = coverFileProblem(file);
    if (problem) return setError(t(problem));
    try {
      const data = await readAsDataUrl(file);
      // The stored address is drawn as a picture later, so it passes the same check as any picture.
      if (!safeFileUrl(data, "image")) return setError(t("Falha ao ler a imagem. Tente outra."));
      onPick({ type: "image", value: data, position: 50 });
    } catch {
      setError(t("Falha ao ler a imagem. Tente outra."));
    }
  };

  const tabButton = (key: Tab | "unsplash", label: string) => (
    <button
      type="button"
      role="tab"
      aria-selected={tab === key}
      disabled={key === "unsplash"}
      onClick={() => key !== "unsplash" && (setTab(key), setError(undefined))}
      className={`px-2 py-1 text-sm disabled:opacity-40 ${tab === key ? "border-b-2 border-violet-600 font-medium" : "text-neutral-500"}`}
    >
      {label}
    </button>
  );

  return (
    <div role="dialog" aria-label={t("Capa")} className="absolute right-2 top-full z-30 mt-1 w-96 rounded-lg border border-neutral-200 bg-white p-3 shadow-xl dark:border-neutral-700 dark:bg-neutral-900">
      <div role="tablist" className="mb-2 flex items-center gap-1 border-b border-neutral-200 dark:border-neutral-700">
        {tabButton("gallery", t("Galeria"))}
        {tabButton("upload", t("Carregar"))}
        {tabButton("link", t("Link"))}
        {tabButton("unsplash", "Unsplash")}
        <button type="button" onClick={onRemove} className="ml-auto text-xs text-neutral-500 hover:underline">
          {t("Remover capa")}
        </button>
        <button type="button" onClick={onClose} aria-label={t("Fechar")} className="px-1 text-neutral-500">
          ✕
        </button>
      </div>
      {tab === "gallery" && (
        <div className="grid grid-cols-4 gap-2">
          {COVER_GALLERY.map((g) => (
            <button key={g.id} type="button" title={t(g.label)} aria-label={t(g.label)} onClick={() => onPick({ type: "gradient", value: g.id, position: 50 })} className="h-12 rounded-md" style={{ background: g.css }} />
          ))}
        </div>
      )}
      {tab === "upload" && (
        <label className="flex cursor-pointer flex-col items-center gap-1 rounded-md border border-dashed border-neutral-300 p-4 text-sm dark:border-neutral-600">
          <span className="font-medium">{t("Escolher imagem")}</span>
          <span className="text-xs text-neutral-500">{t("PNG, JPG ou GIF — até 3 MB")}</span>
          <input type="file" accept="image/*" className="sr-only" onChange={(e) => void upload(e.target.files?.[0])} />
        </label>
      )}
      {tab === "link" && (
        <form
          onSubmit={(e) => {
            e.preventDefault();
            const address = safeFileUrl(link, "image");
            if (address) onPick({ type: "image", value: address, position: 50 });
          }}
          className="flex gap-2"
        >
          <input value={link} onChange={(e) => setLink(e.target.value)} placeholder={t("Cole o link da imagem…")} className="min-w-0 flex-1 rounded-md border border-neutral-300 bg-transparent px-2 py-1 text-sm dark:border-neutral-700" />
          <button type="submit" disabled={!safeFileUrl(link, "image")} className="rounded-md bg-violet-600 px-2 py-1 text-sm text-white disabled:opacity-50">
            {t("Usar imagem")}
          </button>
        </form>
      )}
      {error && <p className="mt-2 text-sm text-red-600">{error}</p>}
    </div>
  );
}
