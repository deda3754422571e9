import { fetchAuthedImage } from "../../../core/http/images";
import { downloadExtension, downloadName } from "./rules";

/** The image files among those given (a drop may carry other files too). */
export function imageFiles(files: Iterable<File> | ArrayLike<File> | null | undefined): File[] {
  return Array.from(files ?? []).filter((file) => file.type.startsWith("image/"));
}

/** The file as a `data:` address. */
export function readAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("read failed"));
    reader.readAsDataURL(file);
  });
}

function save(href: string, name: string): void {
  const link = document.createElement("a");
  link.href = href;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
}

/**
 * Saves picture `n` (from 1) of the card as `{title}-{n}.{ext}`. Task art is fetched
 * with the session; when the bytes cannot be fetched the picture opens in a new window.
 */
export async function downloadPicture(address: string, title: string, n: number): Promise<void> {
  if (address.startsWith("data:")) {
    save(address, downloadName(title, n, downloadExtension(address, undefined)));
    return;
  }
  try {
    const shown = await fetchAuthedImage(address);
    if (!shown) throw new Error("not loaded");
    const response = await fetch(shown);
    if (!response.ok) throw new Error(String(response.status));
    const blob = await response.blob();
    const objectUrl = URL.createObjectURL(blob);
    save(objectUrl, downloadName(title, n, downloadExtension(address, blob.type)));
    // The click has started the download; the address can go once it has been read.
    setTimeout(() => URL.revokeObjectURL(objectUrl), 10_000);
    if (shown.startsWith("blob:")) URL.revokeObjectURL(shown);
  } catch {
    window.open(address, "_blank", "noopener");
  }
}
