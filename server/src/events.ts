// Domain events: what happened on the server, after it was saved, for the
// families that react to it (the inbox turns them into items).

/** Something that happened to a task; `recipientIds` never holds the actor. */
export interface TaskEvent {
  type: "task.assigned" | "task.mentioned" | "task.approval_requested" | "task.approved" | "task.changes_requested";
  workspaceId: string;
  taskId: string;
  taskTitle: string;
  actorId: string;
  recipientIds: string[];
}

export type DomainEvent = TaskEvent;

export type DomainEventListener = (event: DomainEvent) => void | Promise<void>;

/** One per server: families emit after a successful save and subscribe when their routes are built. */
export class DomainEvents {
  private readonly listeners = new Set<DomainEventListener>();

  constructor(private readonly log: (line: string) => void = () => undefined) {}

  /** Subscribes; the returned function unsubscribes. */
  on(listener: DomainEventListener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /**
   * Tells every listener. A listener's failure is logged and never reaches
   * the request that caused the event: the save already happened.
   */
  emit(event: DomainEvent): void {
    if (event.recipientIds.length === 0) return;
    for (const listener of this.listeners) {
      try {
        const result = listener(event);
        if (result instanceof Promise) result.catch((error: unknown) => this.log(`event ${event.type}: ${String(error)}`));
      } catch (error) {
        this.log(`event ${event.type}: ${String(error)}`);
      }
    }
  }
}
