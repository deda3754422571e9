import { isApprovedLike } from "../../tasks/statuses";
import type { BoardTask } from "../../tasks/convert";
import { fileNameOf } from "./brandKit";

// "Últimos editáveis": source files (.psd, .ai, … or a Canva design) linked to the client's
// approved cards. There is no other record of approved source files, so these are the ones shown.

const SOURCE_EXTENSIONS = ["psd", "ai", "indd", "fig", "sketch", "xd", "afdesign", "eps"];
const MAX_SHOWN = 5;

export interface EditableFile {
  address: string;
  /** "PSD", "AI", …, or "CANVA". */
  kind: string;
  name: string;
  /** When the card was approved (or, lacking that, its date). */
  approvedAt: string;
  taskId: string;
}

/** The kind of source file a web address names, or undefined when it is no source file. */
export function sourceKind(address: string): string | undefined {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return undefined;
  }
  if (url.protocol !== "https:" && url.protocol !== "http:") return undefined;
  const host = url.hostname.toLowerCase();
  if (host === "canva.com" || host.endsWith(".canva.com")) return "CANVA";
  const extension = url.pathname.toLowerCase().match(/\.([a-z0-9]+)$/)?.[1];
  return extension && SOURCE_EXTENSIONS.includes(extension) ? extension.toUpperCase() : undefined;
}

/** The client's five most recently approved source files, newest first. */
export function recentEditables(tasks: readonly BoardTask[], client: string): EditableFile[] {
  const found: EditableFile[] = [];
  for (const task of tasks) {
    if (!isApprovedLike(task.status) || !task.clients.includes(client) || task.deletedAt) continue;
    const approvedAt = task.feedApprovedAt || task.date;
    for (const address of task.references ?? []) {
      const kind = typeof address === "string" ? sourceKind(address) : undefined;
      if (kind) found.push({ address, kind, name: fileNameOf(address, task.title), approvedAt, taskId: task.id });
    }
  }
  return found.sort((a, b) => b.approvedAt.localeCompare(a.approvedAt)).slice(0, MAX_SHOWN);
}
