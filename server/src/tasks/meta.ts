import { createHash } from "node:crypto";
import { HttpError } from "../http/errors.ts";

// A task's `meta` belongs to the web UI; the server merges it and keeps its art.

/** The web UI's free-form fields of a task. */
export type TaskMeta = Record<string, unknown>;

// Keys that would reach an object's prototype when merged.
const FORBIDDEN_KEYS = new Set(["__proto__", "constructor", "prototype"]);

/**
 * The stored meta after an update: keys sent replace, keys not sent stay.
 * So planning-only keys survive a board save, and a save that leaves out
 * `images` (art never loaded) keeps the stored art.
 */
export function mergeMeta(stored: TaskMeta | null | undefined, sent: TaskMeta | null | undefined): TaskMeta {
  const merged: TaskMeta = {};
  for (const source of [stored ?? {}, sent ?? {}]) {
    for (const [key, value] of Object.entries(source)) {
      if (!FORBIDDEN_KEYS.has(key)) merged[key] = value;
    }
  }
  return merged;
}

// ---- Art ----

export type ArtMime = "image/png" | "image/jpeg" | "image/webp" | "image/gif";

/**
 * A picture of a task kept by the server. `slot` names it: "0", "1"… for feed
 * art, "s0", "s1"… for story art. `digest` (SHA-256, hex) names the bytes; a
 * picture already stored carries its object `key` and no bytes.
 */
export interface StoredPicture {
  slot: string;
  mime: ArtMime;
  digest: string;
  bytes?: Uint8Array;
  key?: string;
  size?: number;
}

/** The digest that names a picture's bytes. */
export function digestOf(bytes: Uint8Array): string {
  return createHash("sha256").update(bytes).digest("hex");
}

/** Largest picture accepted as stored art. */
export const MAX_ART_BYTES = 10 * 1024 * 1024;

/** A save's art refused: answered 400 with the text. */
export class ArtRefused extends HttpError {
  constructor(message: string) {
    super(400, message);
  }
}

const ART_LISTS = [
  { key: "images", slotPrefix: "" },
  { key: "storyImages", slotPrefix: "s" },
] as const;

const DATA_ADDRESS = /^data:([^;,]*)((?:;[^;,]*)*),(.*)$/s;
const ACCEPTED_DATA_TYPES = new Set(["image/png", "image/jpeg", "image/webp", "image/gif"]);
const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;
// "/img/task/{id}/{slot}" with or without an origin before it and a query after it.
// Slots: "0"… feed, "s0"… story, "r{k}-{n}" picture n of change request k.
const PICTURE_ADDRESS = /^(?:https?:\/\/[^/?#]+)?\/img\/task\/([^/?#]+)\/(s?\d{1,4}|r\d{1,4}-\d{1,4})(?:\?([^#]*))?(?:#.*)?$/;

/** The address a list answer carries in place of a stored picture. */
export function artPlaceholder(taskId: string, slot: string): string {
  return `/img/task/${encodeURIComponent(taskId)}/${slot}`;
}

/** The address `/art` gives: the placeholder with `i` = a digest of the bytes, so new art never hits an old cache. */
export function artAddress(taskId: string, picture: StoredPicture): string {
  return `${artPlaceholder(taskId, picture.slot)}?i=${picture.digest.slice(0, 16)}`;
}

/** The task id and slot named by a picture address of this server (and the digest prefix `i` of an `/art` address), if it is one. */
export function parsePictureAddress(address: string): { taskId: string; slot: string; digest?: string } | undefined {
  const match = PICTURE_ADDRESS.exec(address);
  if (!match) return undefined;
  try {
    const digest = new URLSearchParams(match[3] ?? "").get("i");
    return { taskId: decodeURIComponent(match[1]!), slot: match[2]!, ...(digest && /^[0-9a-f]{16}$/.test(digest) ? { digest } : {}) };
  } catch {
    return undefined;
  }
}

/** The format the bytes really are, whatever the address declared; undefined for anything but the four. */
export function sniffArt(bytes: Uint8Array): ArtMime | undefined {
  const starts = (...signature: number[]) => signature.every((byte, i) => bytes[i] === byte);
  const ascii = (from: number, text: string) => [...text].every((ch, i) => bytes[from + i] === ch.charCodeAt(0));
  if (starts(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a)) return "image/png";
  if (starts(0xff, 0xd8, 0xff)) return "image/jpeg";
  if (ascii(0, "GIF87a") || ascii(0, "GIF89a")) return "image/gif";
  if (ascii(0, "RIFF") && ascii(8, "WEBP")) return "image/webp";
  return undefined;
}

const ONLY_IMAGES = "Arte recusada: só são aceitas imagens PNG, JPEG, WebP ou GIF.";

/** The bytes of an accepted `data:` picture; anything else is refused. */
export function decodeArtData(address: string): { mime: ArtMime; bytes: Uint8Array; digest: string; size: number } {
  const match = DATA_ADDRESS.exec(address);
  const declared = match?.[1]?.toLowerCase() ?? "";
  const params = (match?.[2] ?? "").toLowerCase().split(";");
  const payload = match?.[3] ?? "";
  if (!match || !ACCEPTED_DATA_TYPES.has(declared) || !params.includes("base64") || !BASE64.test(payload)) {
    throw new ArtRefused(ONLY_IMAGES);
  }
  // Checked before decoding: base64 holds 3 bytes in every 4 characters.
  if ((payload.length / 4) * 3 > MAX_ART_BYTES + 2) throw new ArtRefused("Arte recusada: cada imagem pode ter no máximo 10 MB.");
  const bytes = new Uint8Array(Buffer.from(payload, "base64"));
  if (bytes.length > MAX_ART_BYTES) throw new ArtRefused("Arte recusada: cada imagem pode ter no máximo 10 MB.");
  // A browser names the type after the file's extension; the bytes decide what is stored.
  const mime = sniffArt(bytes);
  if (!mime) throw new ArtRefused(ONLY_IMAGES);
  return { mime, bytes, digest: digestOf(bytes), size: bytes.length };
}

export interface ArtSources {
  /** The task's pictures as stored before this save, by slot. */
  stored: ReadonlyMap<string, StoredPicture>;
  /**
   * A picture of another task named in the art (a copied card). The caller
   * answers only for a task of the same workspace the user may read.
   */
  otherTask?(taskId: string, slot: string): StoredPicture | undefined;
}

export interface ExtractedArt {
  /** The meta to store: pictures replaced by placeholders, outside addresses kept. */
  meta: TaskMeta;
  /** The task's whole picture set after the save. */
  pictures: StoredPicture[];
}

/**
 * Takes the pictures out of `meta.images` / `meta.storyImages` so that the
 * meta stores placeholders ("/img/task/{id}/{slot}") and the bytes are kept
 * apart. Entries may be `data:` pictures (PNG, JPEG, WebP, GIF), addresses of
 * this task's stored pictures (placeholders or `/art` addresses), or http(s)
 * addresses; anything else refuses the whole save.
 * WARNING: run it on the merged meta, so a list that was not sent resolves to
 * the pictures it already had.
 */
export function extractArt(taskId: string, meta: TaskMeta, sources: ArtSources): ExtractedArt {
  const out: TaskMeta = { ...meta };
  const pictures: StoredPicture[] = [];
  const store = (list: unknown, slotPrefix: string, { keepMissing = false } = {}): string[] => {
    if (!Array.isArray(list) || !list.every((entry) => typeof entry === "string")) {
      throw new ArtRefused("Arte recusada: as listas de imagens devem conter apenas endereços de imagem.");
    }
    return list.map((entry: string, position) => {
      const slot = slotPrefix + position;
      const picture = pictureOf(taskId, entry, sources, keepMissing);
      if (!picture) return entry;
      // A stored picture keeps its object key: moving it to another slot moves no bytes.
      pictures.push({ ...picture, slot });
      return artPlaceholder(taskId, slot);
    });
  };
  for (const { key, slotPrefix } of ART_LISTS) {
    const list = meta[key];
    if (list === undefined || list === null) continue;
    out[key] = store(list, slotPrefix);
  }
  // A change request keeps a copy of the art it was made on; the carousel is emptied
  // right after, so those pictures need objects of their own or they would be lost.
  if (Array.isArray(meta.revisions)) {
    out.revisions = meta.revisions.map((revision: unknown, index) => {
      if (!isRecord(revision) || revision.images === undefined || revision.images === null) return revision;
      // Requests saved before their pictures were kept may name pictures long gone: they stay as they are
      // (shown as unavailable) rather than refusing every later save of the card.
      return { ...revision, images: store(revision.images, `r${index}-`, { keepMissing: true }) };
    });
  }
  return { meta: out, pictures };
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** Every picture address a meta names: the art lists and the copies inside change requests. */
export function artEntries(meta: TaskMeta): string[] {
  const lists: unknown[] = ART_LISTS.map(({ key }) => meta[key]);
  if (Array.isArray(meta.revisions)) for (const revision of meta.revisions) if (isRecord(revision)) lists.push(revision.images);
  return lists.flatMap((list) => (Array.isArray(list) ? list.filter((entry): entry is string => typeof entry === "string") : []));
}

/** The picture an entry stands for; undefined for an outside address, which stays as it is. */
function pictureOf(taskId: string, entry: string, sources: ArtSources, keepMissing = false): Omit<StoredPicture, "slot"> | undefined {
  if (entry.slice(0, 5).toLowerCase() === "data:") return decodeArtData(entry);
  const named = parsePictureAddress(entry);
  if (named) {
    // An `/art` address names its bytes: when another save moved pictures since it was read, the digest still finds the right one.
    const byDigest = named.digest ? [...sources.stored.values()].find((p) => p.digest.startsWith(named.digest!)) : undefined;
    const picture = named.taskId === taskId ? (byDigest ?? sources.stored.get(named.slot)) : sources.otherTask?.(named.taskId, named.slot);
    if (!picture && keepMissing) return undefined;
    if (!picture) throw new ArtRefused("Arte recusada: uma das imagens não existe mais. Recarregue a tarefa e tente de novo.");
    return picture;
  }
  if (isOutsideAddress(entry)) return undefined;
  throw new ArtRefused("Arte recusada: endereço de imagem inválido.");
}

function isOutsideAddress(entry: string): boolean {
  try {
    const url = new URL(entry);
    return url.protocol === "https:" || url.protocol === "http:";
  } catch {
    return false;
  }
}

/**
 * How an answer names stored art: "placeholders" (lists: the art is not
 * loaded), or "addresses" as `/art` gives them (a save's answer, so that the
 * saver can name its new pictures by their bytes from then on).
 */
export type ArtForm = "placeholders" | "addresses";

/**
 * The meta as an answer carries it: stored placeholders (kept relative) put
 * under `base`, the server's public origin, because the web UI fetches them
 * from its own origin otherwise.
 */
export function presentArtMeta(meta: TaskMeta, base: string, pictures: readonly StoredPicture[] = [], form: ArtForm = "placeholders"): TaskMeta {
  const out: TaskMeta = { ...meta };
  const under = (entry: unknown) => (typeof entry === "string" && entry.startsWith("/img/task/") ? base + entry : entry);
  const bySlot = new Map(pictures.map((picture) => [picture.slot, picture]));
  const address = (entry: unknown) => {
    const named = typeof entry === "string" && entry.startsWith("/img/task/") ? parsePictureAddress(entry) : undefined;
    const picture = named ? bySlot.get(named.slot) : undefined;
    return picture ? base + artAddress(named!.taskId, picture) : under(entry);
  };
  for (const { key } of ART_LISTS) {
    const list = meta[key];
    if (Array.isArray(list)) out[key] = list.map(form === "addresses" ? address : under);
  }
  // Change requests' pictures never stand for unloaded art: they get their full address at once.
  if (Array.isArray(meta.revisions)) {
    out.revisions = meta.revisions.map((revision: unknown) => {
      if (!isRecord(revision) || !Array.isArray(revision.images)) return revision;
      return { ...revision, images: revision.images.map(address) };
    });
  }
  return out;
}

/** Art of a task as `/art` answers it: every placeholder replaced by the picture's full address under `base`. */
export function artOf(taskId: string, meta: TaskMeta, pictures: readonly StoredPicture[], base = "") {
  const bySlot = new Map(pictures.map((picture) => [picture.slot, picture]));
  const full = (list: unknown): string[] =>
    (Array.isArray(list) ? list : [])
      .filter((entry): entry is string => typeof entry === "string")
      .map((entry) => {
        const named = parsePictureAddress(entry);
        const picture = named && named.taskId === taskId ? bySlot.get(named.slot) : undefined;
        return picture ? base + artAddress(taskId, picture) : entry;
      });
  const reel = meta.reelVideoUrl;
  const answer: { images: string[]; storyImages: string[]; reelVideoUrl: string | null; slideReviews?: unknown[] } = {
    images: full(meta.images),
    storyImages: full(meta.storyImages),
    reelVideoUrl: typeof reel === "string" && reel !== "" ? reel : null,
  };
  if (Array.isArray(meta.slideReviews)) answer.slideReviews = meta.slideReviews;
  return answer;
}
