import type { BoardTask } from "./convert";
import { blockersOf, type TasksById } from "./predicates";
import { isTaskStatus, type TextLookup } from "./statuses";
import { postMomentText, postTimeOf } from "./times";

export type MoveCheck = { ok: true; warning?: string } | { ok: false; message: string };

/** Custom columns have keys beginning "cstm_"; the others are statuses. */
export function isCustomColumnKey(key: string): boolean {
  return key.startsWith("cstm_");
}

type MovedTask = Pick<BoardTask, "status" | "socials" | "postDate" | "postTime" | "clients" | "blockedBy">;

/**
 * Whether a card may go to the column `target`: scheduling needs platforms, a
 * future post moment and a connected client; blocked cards and interrupted
 * schedules pass with a warning. `now` is the clock in ms.
 */
export function validateMove(
  task: MovedTask,
  target: string,
  tasksById: TasksById,
  connectedClients: ReadonlySet<string>,
  t: TextLookup,
  now: number,
): MoveCheck {
  if (target === "SCHEDULED") {
    if (!(task.socials ?? []).some((s) => s.trim() !== "")) {
      return { ok: false, message: t("Marque ao menos uma rede social (ex.: Instagram) em Plataformas antes de agendar.") };
    }
    if (!task.postDate) return { ok: false, message: t("Preencha a data e o horário de postagem antes de agendar.") };
    const postAt = postTimeOf(task);
    if (postAt > 0 && postAt <= now) {
      return {
        ok: false,
        message: t("A data/horário de postagem ({date}) já passou. Escolha um horário futuro.", {
          date: postMomentText(task.postDate, task.postTime),
        }),
      };
    }
    const names = task.clients.map((name) => name.trim()).filter((name) => name !== "");
    if (!names.some((name) => connectedClients.has(name))) {
      const client = names[0];
      return {
        ok: false,
        message:
          client !== undefined
            ? t('O cliente "{client}" não está com uma conta de redes sociais vinculada, portanto, é incapaz de ser agendado.', { client })
            : t("Defina um cliente com conta de redes sociais vinculada para poder agendar este card."),
      };
    }
    return { ok: true };
  }
  if (target === "IN_CREATION" || target === "IN_APPROVAL") {
    const blockers = blockersOf(task, tasksById);
    if (blockers.length > 0) {
      return { ok: true, warning: t("Este card ainda está bloqueado por {list}", { list: blockers.map((b) => b.title).join(", ") }) };
    }
    return { ok: true };
  }
  if (task.status === "SCHEDULED" && target !== "POSTED") return { ok: true, warning: t("Agendamento interrompido.") };
  return { ok: true };
}

/** The card after a move: a custom column keeps the status; a status column sets it and leaves any custom column. */
export function applyMove<T extends Pick<BoardTask, "status" | "boardColumnKey">>(task: T, target: string): T {
  return isCustomColumnKey(target) ? { ...task, boardColumnKey: target } : { ...task, status: target, boardColumnKey: null };
}

/** The column a card shows in: its custom column while that is among `keys`, else its status's. */
export function cardColumn(task: Pick<BoardTask, "status" | "boardColumnKey">, keys: ReadonlySet<string>): string {
  return task.boardColumnKey && keys.has(task.boardColumnKey) ? task.boardColumnKey : task.status;
}

/** The status a moved card saves with: the new status when it is one of the seven, else none. */
export function savedStatus(task: Pick<BoardTask, "status">): string | undefined {
  return isTaskStatus(task.status) ? task.status : undefined;
}
