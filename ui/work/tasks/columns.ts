import type { BoardColumnRecord, ColumnRoleKey } from "./api";
import { boardLabelSource, statusColor, TASK_STATUSES, type TextLookup } from "./statuses";

/** A column as the board works with it: `id` is the stable key, `dbId` the server's id. */
export interface BoardColumn {
  id: string;
  dbId?: string;
  label: string;
  color: string;
  hidden?: boolean;
}

export function toBoardColumn(record: BoardColumnRecord): BoardColumn {
  return { id: record.key, dbId: record.id, label: record.name, color: record.color };
}

/** The seven status columns with their board labels and colours, used until the server's list arrives. */
export function defaultColumns(t: TextLookup): BoardColumn[] {
  return TASK_STATUSES.map((status) => ({ id: status, label: t(boardLabelSource(status)), color: statusColor(status) }));
}

/**
 * The columns a list offers: SCHEDULED only with the Instagram feature.
 * WARNING: a server record's `id` is its database id; its stable key is `key`.
 */
export function shownColumns<T extends BoardColumn | BoardColumnRecord>(columns: readonly T[], instagram: boolean): T[] {
  return columns.filter((column) => instagram || ("key" in column ? column.key : column.id) !== "SCHEDULED");
}

export interface ColumnRole {
  key: ColumnRoleKey;
  label: string;
  help: string;
  instagramOnly: boolean;
}

/** The automatic moves whose destination column an owner chooses, in settings order. */
export const COLUMN_ROLES: readonly ColumnRole[] = [
  { key: "intake", label: "Quando um card é criado", help: "Coluna onde os novos cards entram (solicitações).", instagramOnly: false },
  {
    key: "planningApprove",
    label: "Cliente aprova o planejamento",
    help: "Para onde vai o card quando o cliente aprova o planejamento mensal.",
    instagramOnly: false,
  },
  {
    key: "feedApprove",
    label: "Cliente aprova uma peça (prévia do feed)",
    help: "Destino quando o cliente aprova um post na prévia do feed.",
    instagramOnly: false,
  },
  {
    key: "taskApprove",
    label: "Cliente aprova pelo link público do card",
    help: "Destino quando o cliente aprova pelo link de compartilhamento do card.",
    instagramOnly: false,
  },
  { key: "requestChange", label: "Cliente pede alteração", help: "Para onde o card volta quando o cliente pede ajustes.", instagramOnly: false },
  { key: "scheduledPosted", label: "Post agendado é publicado", help: "Destino quando um post agendado vai ao ar.", instagramOnly: true },
];

export function shownRoles(instagram: boolean): ColumnRole[] {
  return COLUMN_ROLES.filter((role) => instagram || !role.instagramOnly);
}
