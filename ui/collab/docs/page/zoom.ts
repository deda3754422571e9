import { FEATURE_STORAGE_KEYS, DOCS_ZOOM_EVENT } from "../../../core/constants";
import { readKey, writeKey } from "../../../core/storage";

/** Zoom choices of the toolbar, in percent. */
export const ZOOM_CHOICES = [50, 75, 90, 100, 125, 150, 200] as const;

/** A zoom the page accepts: 25 to 400; anything else is 100. */
export function acceptedZoom(value: unknown): number {
  const n = typeof value === "number" ? value : typeof value === "string" && value.trim() ? Number(value) : NaN;
  return Number.isFinite(n) && n >= 25 && n <= 400 ? n : 100;
}

/** The remembered zoom, or 100. */
export function readZoom(): number {
  return acceptedZoom(readKey(FEATURE_STORAGE_KEYS.docsZoom));
}

/** Remembers the zoom and tells the page view. */
export function storeZoom(zoom: number): void {
  const accepted = acceptedZoom(zoom);
  writeKey(FEATURE_STORAGE_KEYS.docsZoom, String(accepted));
  window.dispatchEvent(new CustomEvent(DOCS_ZOOM_EVENT, { detail: { zoom: accepted } }));
}
