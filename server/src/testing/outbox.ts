/** A sign-in code that would have been e-mailed. */
export interface OutboxMessage {
  to: string;
  challengeId: string;
  code: string;
  at: number;
}

/** In-memory stand-in for the mail server, readable by end-to-end tests. */
export class Outbox {
  private readonly messages: OutboxMessage[] = [];

  push(message: OutboxMessage): void {
    this.messages.push(message);
  }

  /** Messages to the address (case-insensitive), oldest first; all messages without an address. */
  list(to?: string): OutboxMessage[] {
    const wanted = to?.toLowerCase();
    return this.messages.filter((m) => wanted === undefined || m.to.toLowerCase() === wanted);
  }

  clear(): void {
    this.messages.length = 0;
  }
}
