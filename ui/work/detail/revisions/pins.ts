import { newBriefingId } from "../../../collab/document/briefing";
import type { RoleView } from "../../../core/workspace/types";
import type { ArtPin, Revision } from "../../tasks/api";
import type { BoardTask } from "../../tasks/convert";

/** Longest pin comment and general comment of a change request. */
export const PIN_TEXT_MAX = 600;
export const GENERAL_TEXT_MAX = 1800;

/** A point of the shown picture as fractions of its width and height (0–1), so a pin stays put when the picture is resized. */
export function relativePoint(clientX: number, clientY: number, box: { left: number; top: number; width: number; height: number }): { x: number; y: number } {
  const clamp = (value: number) => Math.min(1, Math.max(0, value));
  if (box.width <= 0 || box.height <= 0) return { x: 0, y: 0 };
  return { x: clamp((clientX - box.left) / box.width), y: clamp((clientY - box.top) / box.height) };
}

/** Where a pin sits over its picture, in CSS percentages of the picture's box. */
export function pinPosition(pin: Pick<ArtPin, "x" | "y">): { left: string; top: string } {
  return { left: `${pin.x * 100}%`, top: `${pin.y * 100}%` };
}

/** A pin's id: "pin_{n}_{picture}_{x‰}_{y‰}", n counting the pins from 1. */
export function pinId(n: number, img: number, x: number, y: number): string {
  return `pin_${n}_${img}_${Math.round(x * 1000)}_${Math.round(y * 1000)}`;
}

/** Who a change request or pin is from: "Dono" for the owner's view, else "Planner". */
export function requestAuthor(role: RoleView): string {
  return role === "OWNER" ? "Dono" : "Planner";
}

/** A new pin at a relative point of picture `img`, numbered after the pins already placed. */
export function newPin(pins: readonly ArtPin[], img: number, point: { x: number; y: number }, text: string, role: RoleView): ArtPin {
  return { id: pinId(pins.length + 1, img, point.x, point.y), img, x: point.x, y: point.y, author: requestAuthor(role), text };
}

/** Whether "Enviar pedido de alteração" is enabled. */
export function canSendRequest(text: string, pins: readonly ArtPin[]): boolean {
  return text.trim() !== "" || pins.length > 0;
}

export interface RequestInput {
  role: RoleView;
  text: string;
  art: readonly string[];
  pins: readonly ArtPin[];
  now: Date;
  newId?: () => string;
}

/**
 * The fields one save sends for a change request: the request appended with a copy
 * of the current art, the carousel emptied and the status IN_REVISION.
 * `boardColumnKey` is not among them: a card in a custom column stays there.
 */
export function changeRequestFields(task: Pick<BoardTask, "revisions">, input: RequestInput): Pick<BoardTask, "revisions" | "images" | "status"> {
  const newId = input.newId ?? (() => newBriefingId());
  const text = input.text.trim();
  const revision: Revision = {
    id: newId(),
    authorName: requestAuthor(input.role),
    createdAt: input.now.toISOString(),
    doc: text === "" ? [] : [{ id: newId(), type: "text", text }],
    resolved: false,
    images: [...input.art],
    pins: [...input.pins],
  };
  return { revisions: [...task.revisions, revision], images: [], status: "IN_REVISION" };
}

/** The plain text of a change request's general comment. */
export function revisionText(revision: Pick<Revision, "doc">): string {
  return revision.doc
    .map((block) => block.text ?? "")
    .filter((text) => text.trim() !== "")
    .join("\n");
}
