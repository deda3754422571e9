import { openDatabase } from "./db/database.ts";
import { FAMILIES } from "./families.ts";
import { dirname, join } from "node:path";
import { isPostgresUrl } from "./db/engine.ts";
import { Passwords, TEST_ONLY_COST } from "./security/passwords.ts";
import { defaultDataFile, isLoopbackHost, parseLaunchOptions, USAGE, type LaunchOptions } from "./options.ts";
import { buildServer } from "./server.ts";
import { openObjectStore } from "./storage/launch.ts";
import { loadSecretsKey } from "./storage/secrets.ts";
import { connectRedisAdapter, redact, type RedisLink } from "./realtime/redis.ts";
import { TEST_PREFIX } from "./testing/prefix.ts";
import { DEMO_USERS } from "./users/seed.ts";

async function main(): Promise<void> {
  let options;
  try {
    options = parseLaunchOptions(process.argv.slice(2));
  } catch (error) {
    console.error(`[server] ${(error as Error).message}\n${USAGE}`);
    process.exit(2);
  }

  // Test controls publish every e-mail code anyway: hashes there are cheap, so the test servers start fast.
  const passwords = options.testControls ? new Passwords(TEST_ONLY_COST) : new Passwords();
  const engine = await openDatabase({ location: options.database, reset: options.reset, now: Date.now, families: FAMILIES, passwords });
  const oauthStandIn = isLoopbackHost(options.host);
  const redis: RedisLink | undefined = options.redisUrl ? await connectRedisAdapter(options.redisUrl) : undefined;
  const objects = await openObjectStore(options.objectStore);
  const secretsKey = loadSecretsKey(secretsKeyFile(options));
  const { app, io } = await buildServer({
    objectStore: objects.store,
    secretsKey,
    paymentStandIn: oauthStandIn,
    realtimeAdapter: redis?.adapter,
    engine,
    passwords,
    testControls: options.testControls,
    oauthStandIn,
    updatesDir: options.updatesDir,
  });
  await app.listen({ port: options.port, host: options.host });

  console.log(`[server] API em http://${options.host}:${options.port} (dados: ${engine.describe})`);
  console.log(`[server] usuários de demonstração: ${DEMO_USERS.map((u) => u.email).join(", ")}`);
  if (options.testControls) console.log(`[server] controles de teste ativos em ${TEST_PREFIX}/`);
  console.log(
    oauthStandIn
      ? "[server] login Google simulado ativo (só nesta máquina)"
      : "[server] login Google simulado desligado: o servidor aceita conexões de outras máquinas",
  );
  console.log(`[server] arquivos: ${objects.describe}`);
  if (oauthStandIn) console.log("[server] pagamento de planos de armazenamento simulado (nenhum provedor de pagamento é contatado)");
  if (options.redisUrl) console.log(`[server] tempo real compartilhado via Redis em ${redact(options.redisUrl)}`);
  if (options.updatesDir) console.log(`[server] atualizações do desktop servidas de ${options.updatesDir}`);

  const stop = () => {
    void io.close();
    void app
      .close()
      .then(() => redis?.close())
      .then(() => objects.close())
      .then(() => engine.close())
      .finally(() => process.exit(0));
  };
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
}

/** The sealing key's file: next to the data, or in the user's data directory for other databases. */
function secretsKeyFile(options: LaunchOptions): string {
  const beside = options.database === ":memory:" || isPostgresUrl(options.database) ? defaultDataFile() : options.database;
  return join(dirname(beside), "secrets.key");
}

void main().catch((error: unknown) => {
  console.error("[server] falha ao iniciar:", error);
  process.exit(1);
});
