import { translate } from "../i18n/translate";
import { driveDownloadAddress, isDriveLink } from "./drive";

const KEEP_AS_IS = /^data:image\/(svg\+xml|gif)[;,]/i;

function readAsDataAddress(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(new Error(translate("Falha ao ler o arquivo.")));
    reader.readAsDataURL(file);
  });
}

function loadImage(address: string, crossOrigin = false): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    if (crossOrigin) image.crossOrigin = "anonymous";
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error("image failed to decode"));
    image.src = address;
  });
}

/** The size that fits `width` × `height` within `longest` on its longer side, never enlarged. */
export function fitWithin(width: number, height: number, longest: number): { width: number; height: number } {
  const scale = Math.min(1, longest / Math.max(width, height, 1));
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

/**
 * The image as a data address, redrawn as JPEG so its longer side is at most
 * `longest` pixels. SVG and GIF come back unchanged (vectors and animations
 * would be lost), as does any image the browser cannot decode or draw.
 */
export async function downscaleImage(file: Blob, longest = 1600, quality = 0.82): Promise<string> {
  const original = await readAsDataAddress(file);
  if (KEEP_AS_IS.test(original)) return original;
  try {
    const image = await loadImage(original);
    const size = fitWithin(image.naturalWidth, image.naturalHeight, longest);
    const canvas = document.createElement("canvas");
    canvas.width = size.width;
    canvas.height = size.height;
    const context = canvas.getContext("2d");
    if (!context) return original;
    context.drawImage(image, 0, 0, size.width, size.height);
    const jpeg = canvas.toDataURL("image/jpeg", quality);
    return jpeg.startsWith("data:image/jpeg") ? jpeg : original;
  } catch {
    return original;
  }
}

/** The bytes of a data address as a blob of its declared type. */
export function dataAddressToBlob(address: string): Blob {
  const comma = address.indexOf(",");
  const header = address.slice(5, comma);
  const type = header.split(";")[0] || "application/octet-stream";
  const payload = address.slice(comma + 1);
  if (!/;base64$/i.test(header)) return new Blob([decodeURIComponent(payload)], { type });
  const binary = atob(payload);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return new Blob([bytes], { type });
}

function clickLink(href: string, name: string, newWindow: boolean): void {
  const link = document.createElement("a");
  link.href = href;
  link.download = name;
  if (newWindow) {
    link.target = "_blank";
    link.rel = "noopener noreferrer";
  }
  document.body.appendChild(link);
  link.click();
  link.remove();
}

/**
 * Saves an image under `name`: a data address becomes a file saved at once
 * (its object address released after 10 s); any other address opens through
 * a download link in a new window.
 */
export function saveFile(address: string, name = "imagem"): void {
  if (!address.startsWith("data:")) {
    clickLink(address, name, true);
    return;
  }
  const blob = dataAddressToBlob(address);
  const file = new File([blob], name, { type: blob.type });
  const objectAddress = URL.createObjectURL(file);
  clickLink(objectAddress, name, false);
  setTimeout(() => URL.revokeObjectURL(objectAddress), 10_000);
}

async function toPng(blob: Blob): Promise<Blob> {
  if (blob.type === "image/png") return blob;
  const objectAddress = URL.createObjectURL(blob);
  try {
    const image = await loadImage(objectAddress);
    const canvas = document.createElement("canvas");
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext("2d");
    if (!context) throw new Error("no 2d context");
    context.drawImage(image, 0, 0);
    return await new Promise<Blob>((resolve, reject) =>
      canvas.toBlob((png) => (png ? resolve(png) : reject(new Error("PNG conversion failed"))), "image/png"),
    );
  } finally {
    URL.revokeObjectURL(objectAddress);
  }
}

/**
 * Copies the image at the address to the clipboard as PNG. Needs the
 * browser's rich clipboard; Drive links are read through their download address.
 */
export async function copyImageToClipboard(address: string): Promise<void> {
  if (typeof ClipboardItem === "undefined" || !navigator.clipboard?.write) {
    throw new Error(translate("Este navegador não permite copiar imagens."));
  }
  const source = isDriveLink(address) ? driveDownloadAddress(address) : address;
  let blob: Blob;
  if (source.startsWith("data:")) {
    blob = dataAddressToBlob(source);
  } else {
    const response = await fetch(source, { mode: "cors" });
    if (!response.ok) throw new Error(translate("Não foi possível copiar a imagem."));
    blob = await response.blob();
  }
  const png = await toPng(blob);
  await navigator.clipboard.write([new ClipboardItem({ "image/png": png })]);
}
