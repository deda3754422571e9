import { openDatabase } from "./db/database.ts";
import { FAMILIES } from "./families.ts";
import { Passwords, TEST_ONLY_COST } from "./security/passwords.ts";
import { ObjectStore, start as startEmbeddedStore } from "./objectstore/index.ts";
import { externalBucket, isLoopbackHost, parseLaunchOptions, USAGE } from "./options.ts";
import { fillAurora } from "./tasks/seed.ts";
import { buildServer } from "./server.ts";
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
  if (options.seedTasks !== undefined) await fillAurora(engine.db, options.seedTasks, Date.now());
  // Task art goes to the configured bucket, else to an embedded store on loopback with a fresh key each start.
  const external = externalBucket();
  const embedded = external ? undefined : await startEmbeddedStore({ dataDir: options.objectsDir });
  const objectStore = new ObjectStore(external ?? embedded!.settings);
  const oauthStandIn = isLoopbackHost(options.host);
  const redis: RedisLink | undefined = options.redisUrl ? await connectRedisAdapter(options.redisUrl) : undefined;
  const { app, io } = await buildServer({
    realtimeAdapter: redis?.adapter,
    engine,
    passwords,
    testControls: options.testControls,
    oauthStandIn,
    updatesDir: options.updatesDir,
    objectStore,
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
  if (options.redisUrl) console.log(`[server] tempo real compartilhado via Redis em ${redact(options.redisUrl)}`);
  if (options.seedTasks !== undefined) console.log(`[server] Estúdio Aurora com ${options.seedTasks} tarefas geradas`);
  console.log(external ? `[server] arquivos no bucket ${external.bucket} de ${external.endpoint}` : `[server] arquivos no armazenamento embutido em ${options.objectsDir} (${embedded!.endpoint})`);
  if (options.updatesDir) console.log(`[server] atualizações do desktop servidas de ${options.updatesDir}`);

  const stop = () => {
    void io.close();
    void app
      .close()
      .then(() => redis?.close())
      .then(() => objectStore.close())
      .then(() => embedded?.stop())
      .then(() => engine.close())
      .finally(() => process.exit(0));
  };
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
}

void main().catch((error: unknown) => {
  console.error("[server] falha ao iniciar:", error);
  process.exit(1);
});
