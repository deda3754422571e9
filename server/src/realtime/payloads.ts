// Reading what clients send on the presence events. Every field is checked for its
// type and size; anything else is refused (undefined), never passed on.

export const DEFAULT_SURFACE = "board";

/** The largest texts and lists a presence event may carry. */
export const PAYLOAD_LIMITS = {
  idLength: 200,
  surfaceLength: 200,
  orderLength: 500,
  /** Pointer coordinates are pixels of a view; anything beyond this is not a pointer. */
  coordinate: 1e7,
} as const;

export type CursorKind = "m" | "c";

type Payload = Record<string, unknown>;

function record(value: unknown): Payload | undefined {
  return value !== null && typeof value === "object" && !Array.isArray(value) ? (value as Payload) : undefined;
}

function id(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" && value.length <= PAYLOAD_LIMITS.idLength ? value : undefined;
}

/** A surface text; absent means the board. */
function surface(value: unknown): string | undefined {
  if (value === undefined || value === null) return DEFAULT_SURFACE;
  return typeof value === "string" && value !== "" && value.length <= PAYLOAD_LIMITS.surfaceLength ? value : undefined;
}

function coordinate(value: unknown): number | undefined {
  return typeof value === "number" && Number.isFinite(value) && Math.abs(value) <= PAYLOAD_LIMITS.coordinate ? value : undefined;
}

/** An optional id: absent, null or "" mean none; anything else must be a valid id. */
function optionalId(value: unknown): { ok: true; value: string | undefined } | { ok: false } {
  if (value === undefined || value === null || value === "") return { ok: true, value: undefined };
  const checked = id(value);
  return checked === undefined ? { ok: false } : { ok: true, value: checked };
}

export function readJoin(payload: unknown): { workspaceId: string; surface: string } | undefined {
  const p = record(payload);
  const workspaceId = id(p?.workspaceId);
  const where = surface(p?.surface);
  return workspaceId && where ? { workspaceId, surface: where } : undefined;
}

export function readWorkspace(payload: unknown): { workspaceId: string } | undefined {
  const workspaceId = id(record(payload)?.workspaceId);
  return workspaceId ? { workspaceId } : undefined;
}

export function readCursor(payload: unknown): { workspaceId: string; x: number; y: number; kind: CursorKind; surface: string } | undefined {
  const p = record(payload);
  const workspaceId = id(p?.workspaceId);
  const x = coordinate(p?.x);
  const y = coordinate(p?.y);
  const where = surface(p?.surface);
  if (!p || !workspaceId || x === undefined || y === undefined || !where) return undefined;
  return { workspaceId, x, y, kind: p.kind === "c" ? "c" : "m", surface: where };
}

export function readViewing(payload: unknown): { workspaceId: string; cardId: string | undefined } | undefined {
  const p = record(payload);
  const workspaceId = id(p?.workspaceId);
  const cardId = optionalId(p?.cardId);
  return workspaceId && cardId.ok ? { workspaceId, cardId: cardId.value } : undefined;
}

export function readReorder(payload: unknown): { workspaceId: string; order: (string | number)[] } | undefined {
  const p = record(payload);
  const workspaceId = id(p?.workspaceId);
  const order = p?.order;
  if (!workspaceId || !Array.isArray(order) || order.length > PAYLOAD_LIMITS.orderLength) return undefined;
  const valid = order.every((entry) => id(entry) !== undefined || (typeof entry === "number" && Number.isFinite(entry)));
  return valid ? { workspaceId, order: order as (string | number)[] } : undefined;
}

export function readCardMove(payload: unknown): { workspaceId: string; cardId: string; columnKey: string; status: string | undefined } | undefined {
  const p = record(payload);
  const workspaceId = id(p?.workspaceId);
  const cardId = id(p?.cardId);
  const columnKey = id(p?.columnKey);
  const status = optionalId(p?.status);
  return workspaceId && cardId && columnKey && status.ok ? { workspaceId, cardId, columnKey, status: status.value } : undefined;
}

export function readResync(payload: unknown): { workspaceId: string; surface: string } | undefined {
  return readJoin(payload);
}

// Hex, rgb()/hsl() with plain numbers, or a colour word: a profile's cursor colour
// is passed to other people's pages only in one of these forms.
const PLAIN_COLOUR = /^(#[0-9a-f]{3,8}|(rgb|rgba|hsl|hsla)\(\s*[-\d.%,\s/]+\)|[a-z]{3,20})$/i;

export function plainColour(value: string | null | undefined): string | undefined {
  const text = value?.trim();
  return text && PLAIN_COLOUR.test(text) ? text : undefined;
}

/** Only web addresses are passed on as pictures. */
export function webAddress(value: string | null | undefined): string | undefined {
  return value && /^https?:\/\//i.test(value) && value.length <= 2048 ? value : undefined;
}
