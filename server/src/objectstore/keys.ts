import { randomBytes } from "node:crypto";

// Keys look like "ws/<workspace id>/<32 hex>/<clean name>". The server makes
// every key; the client's file name only ever becomes the last, cleaned part.
const KEY_PREFIX = "ws";
const WORKSPACE_ID = /^[A-Za-z0-9_-]{1,64}$/;
const KEY_SHAPE = /^ws\/([A-Za-z0-9_-]{1,64})\/[0-9a-f]{32}\/[A-Za-z0-9._-]{1,120}$/;
const MAX_NAME = 120;

/**
 * A file name safe as one key segment: the last part of any path, accents
 * dropped, every other character outside letters, digits, ".", "_" and "-"
 * made "-", no leading dots, at most 120 characters with the extension kept.
 */
export function cleanFileName(name: string): string {
  const base = name.split(/[\\/]/).pop() ?? "";
  let clean = base
    .normalize("NFKD")
    .replace(/[\u0300-\u036f]/g, "")
    .replace(/[^A-Za-z0-9._-]+/g, "-")
    .replace(/-{2,}/g, "-")
    .replace(/-+\./g, ".")
    .replace(/^[.-]+/, "")
    .replace(/-+$/, "");
  if (clean.length > MAX_NAME) {
    const dot = clean.lastIndexOf(".");
    const ext = dot > 0 && clean.length - dot <= 16 ? clean.slice(dot) : "";
    clean = clean.slice(0, MAX_NAME - ext.length) + ext;
  }
  return clean || "arquivo";
}

/** A new key for a file of the workspace; `random` is injectable for tests. */
export function makeObjectKey(workspaceId: string, fileName: string, random: () => string = () => randomBytes(16).toString("hex")): string {
  if (!WORKSPACE_ID.test(workspaceId)) throw new Error("object store: invalid workspace id");
  const id = random();
  if (!/^[0-9a-f]{32}$/.test(id)) throw new Error("object store: the random id must be 32 hex digits");
  return `${KEY_PREFIX}/${workspaceId}/${id}/${cleanFileName(fileName)}`;
}

/** The workspace a key made by `makeObjectKey` belongs to; undefined for any other text. */
export function workspaceOfKey(key: string): string | undefined {
  return KEY_SHAPE.exec(key)?.[1];
}

/** True only for a well-formed key of exactly this workspace (the presign-get check). */
export function keyBelongsTo(key: string, workspaceId: string): boolean {
  return workspaceOfKey(key) === workspaceId;
}
