// The notification types a user can tune, and the texts of the items task events make.
import type { TaskEvent } from "../events.ts";

export interface CatalogEntry {
  key: string;
  group: string;
  label: string;
  description?: string;
}

export const CATALOG: readonly CatalogEntry[] = [
  { key: "task.approval_requested", group: "Aprovações", label: "Pedido de aprovação", description: "Uma tarefa foi enviada para a sua aprovação." },
  { key: "task.approved", group: "Aprovações", label: "Tarefa aprovada", description: "Uma tarefa sua foi aprovada." },
  { key: "task.changes_requested", group: "Aprovações", label: "Alterações pedidas", description: "Pediram alterações em uma tarefa sua." },
  { key: "task.assigned", group: "Tarefas", label: "Tarefa atribuída", description: "Você passou a ser responsável por uma tarefa." },
  { key: "task.mentioned", group: "Tarefas", label: "Menção", description: "Alguém mencionou você em uma tarefa." },
  { key: "workspace.invite", group: "Workspace", label: "Convite para workspace", description: "Você foi convidado para um workspace." },
];

export const CATALOG_KEYS: ReadonlySet<string> = new Set(CATALOG.map((entry) => entry.key));

/** The body of the item a task event gives its recipients. */
export function taskEventBody(type: TaskEvent["type"], actor: string, task: string): string {
  switch (type) {
    case "task.assigned":
      return `${actor} atribuiu a tarefa ${task} a você`;
    case "task.mentioned":
      return `${actor} mencionou você em ${task}`;
    case "task.approval_requested":
      return `${actor} enviou ${task} para aprovação`;
    case "task.approved":
      return `${task} foi aprovada`;
    case "task.changes_requested":
      return `${actor} pediu alterações em ${task}`;
  }
}
